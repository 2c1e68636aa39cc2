#pragma once
// A pressable widget. A press runs the bound handlers of "onClick" in order
// (each "Component.method" on its target object, with its argument), then the
// listeners added in code. The click sound is each handler's own business.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace vh {

class Button : public Component {
    VH_COMPONENT(Button)
public:
    bool interactable = true;
    std::vector<Binding> onClick;

    // Runs the handlers; does nothing and returns false when the button is not
    // interactable, disabled, inactive in the hierarchy or under a hidden canvas.
    bool press();
    // Why press() would do nothing now; empty when it would run.
    std::string whyNotPressable() const;

    int addListener(std::function<void()> listener);  // returns an id for removeListener
    void removeListener(int id);
    void removeAllListeners() { listeners_.clear(); }

    void describe(Fields& f) override;

private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
};

// True when a Canvas on the object or an ancestor is disabled.
bool underHiddenCanvas(const GameObject& object);

}  // namespace vh
