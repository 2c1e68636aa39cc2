#pragma once
// The canvas side of the engine: the screen size, the visible widgets in draw
// order (what the window client paints), touches on widgets (a finger that goes
// down and comes up on the same Button presses it; PointerEvents and Slider
// drags follow the finger), and the immediate-mode pass, run at the end of
// every frame into a fresh draw list.
#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/GuiDrawList.h"
#include "engine/ui/ScreenRect.h"

namespace vh {

class Button;
class Image;
class PointerEvents;
class Slider;
class Text;

struct UiWidget {
    GameObject* object = nullptr;
    ScreenRect rect;
    int canvasSortOrder = 0;
    Image* image = nullptr;  // enabled widgets of the object, or null
    Text* text = nullptr;
    Button* button = nullptr;
    Slider* slider = nullptr;
};

class GuiDrawer;

class UiSystem : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Ui;
    explicit UiSystem(Engine& engine);

    Vec2 screenSize() const { return screenSize_; }
    void setScreenSize(Vec2 size);  // pixels; non-positive sizes are ignored

    // Objects with a UIRect, active, under an enabled canvas: canvases by sort
    // order, then parents before children in child order (later draws on top).
    std::vector<UiWidget> widgets() const;
    // The topmost widget under the point that catches touches, or null.
    GameObject* pick(Vec2 point) const;

    // Touches press buttons (on by default; a tool may drive buttons itself).
    void setPointerInput(bool on) { pointerInput_ = on; }

    GuiDrawList& guiDrawList() { return drawList_; }
    const GuiDrawList& guiDrawList() const { return drawList_; }

    void beforeUpdate() override;
    void endOfFrame() override;

private:
    struct Press {
        int fingerId = 0;
        Ref<Button> button;
        Ref<PointerEvents> events;
        Ref<Slider> slider;
    };
    void dragSlider(Slider& slider, Vec2 point) const;
    void release(Press& press, bool click, Vec2 point);
    void runGuiPass();
    void findGuiDrawers();

    // The components that draw in the immediate-mode pass, in object and component
    // order, found again only when objects or components come or go.
    struct Drawer {
        GameObject* object;
        Component* component;
        GuiDrawer* drawer;
    };
    std::vector<Drawer> drawers_;
    std::uint64_t drawersVersion_ = ~std::uint64_t{0};

    Engine& engine_;
    Vec2 screenSize_{1280, 720};
    bool pointerInput_ = true;
    std::vector<Press> presses_;
    GuiDrawList drawList_;
};

}  // namespace vh
