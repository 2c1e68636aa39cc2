/*
 * A press first asks whyNotPressable, then sends the bound handlers through callBinding and the
 * code listeners through guarded.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Guard.h"
#include "engine/core/Reflection.h"
#include "engine/ui/BindingCall.h"
#include "engine/ui/Canvas.h"

namespace vh {

// Looks at the canvas component's own enabled flag. Inactive objects are covered by the
// activeInHierarchy test in whyNotPressable.
bool underHiddenCanvas(const GameObject& object) {
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (Canvas* c : t->gameObject().GetComponents<Canvas>())
            if (!c->enabled()) return true;
    return false;
}

std::string Button::whyNotPressable() const {
    const std::string who = gameObject().name;
    if (!gameObject().activeInHierarchy()) return who + " is inactive";
    if (!enabled()) return who + "'s Button is disabled";
    if (!interactable) return who + " is not interactable";
    if (underHiddenCanvas(gameObject())) return who + " is under a disabled canvas";
    return {};
}

bool Button::press() {
    if (!whyNotPressable().empty()) return false;
    // Handlers may edit the lists; run the ones present at the press.
    const std::vector<Binding> bindings = onClick;
    // The copy also keeps a listener's function alive while it runs, even if it removes itself.
    // One removed by an earlier handler still runs in this press.
    const auto listeners = listeners_;
    for (const Binding& b : bindings) callBinding(*this, "onClick", b);
    for (auto& [id, fn] : listeners) guarded(this, "onClick", fn);
    return true;
}

int Button::addListener(std::function<void()> listener) {
    // Ids count up from 1 and are not reused, even after removeAllListeners, so an old id cannot
    // remove a later listener.
    listeners_.emplace_back(nextListener_, std::move(listener));
    return nextListener_++;
}

void Button::removeListener(int id) {
    std::erase_if(listeners_, [id](const auto& l) { return l.first == id; });
}

void Button::describe(Fields& f) {
    f.field("interactable", interactable);
    f.field("onClick", onClick);
}

// Registering press lets a binding name it as a method, so content can press one button from
// another.
VH_REGISTER_COMPONENT(Button) { c.method("press", &Button::press); }

}  // namespace vh
