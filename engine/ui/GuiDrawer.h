#pragma once
// A component that draws in the immediate-mode pass derives from this as well:
//   class HealthBarC : public Component, public GuiDrawer { void OnGUI() override; };
// OnGUI runs once a frame, after the frame's updates, while the component is
// enabled, started and its object active; it draws with GUI:: calls.
namespace vh {

class GuiDrawer {
public:
    // Makes sure the running engine has the pass that calls OnGUI.
    GuiDrawer();
    virtual ~GuiDrawer() = default;
    virtual void OnGUI() = 0;
};

}  // namespace vh
