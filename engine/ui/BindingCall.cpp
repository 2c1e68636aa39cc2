/*
 * Passes a binding on to the component registry, unless its method turns out to be unregistered.
 */
#include "engine/ui/BindingCall.h"

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace vh {

void callBinding(const Component& widget, std::string_view event, const Binding& binding) {
    // The method is blamed only when the target exists and has the component; other bindings go on
    // to the registry with no message from here.
    if (binding.target && binding.target->componentByClass(binding.component) &&
        !ComponentRegistry::instance().findMethod(binding.component, binding.method)) {
        Log::write(describe(&widget) + "." + std::string(event) + ": " + binding.component + "." +
                   binding.method + " is not a method that can be bound; skipped");
        return;
    }
    ComponentRegistry::call(binding);
}

}  // namespace vh
