/*
 * Runs the bindings of a finger press or release in list order, and registers both triggers so
 * they can be called by name.
 */
#include "engine/ui/PointerEvents.h"

#include "engine/core/Reflection.h"
#include "engine/ui/BindingCall.h"

namespace vh {

static void fire(const PointerEvents& self, std::string_view event,
                 const std::vector<Binding>& list) {
    if (!self.isActiveAndEnabled()) return;
    // Iterates over a copy, since a binding may change the component's own list while it runs.
    const std::vector<Binding> bindings = list;
    for (const Binding& b : bindings) callBinding(self, event, b);
}

void PointerEvents::pointerDown() { fire(*this, "onPointerDown", onPointerDown); }
void PointerEvents::pointerUp() { fire(*this, "onPointerUp", onPointerUp); }

void PointerEvents::describe(Fields& f) {
    f.field("onPointerDown", onPointerDown);
    f.field("onPointerUp", onPointerUp);
}

VH_REGISTER_COMPONENT(PointerEvents) {
    c.method("pointerDown", &PointerEvents::pointerDown);
    c.method("pointerUp", &PointerEvents::pointerUp);
}

}  // namespace vh
