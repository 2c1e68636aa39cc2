/*
 * Turns one event binding into a call on a game object. The target is chosen first, then the
 * binding goes out either as a message to the object or as a direct call on one named component.
 * Each failure logs a line and returns to the caller.
 */
#include "engine/anim/AnimationEvents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"

namespace vh {

void fireAnimationEvent(const Binding& binding, GameObject& self, std::string_view source) {
    // The fallback is never null, so a null target can only come from the binding's own reference.
    GameObject* target = binding.target ? binding.target.get() : &self;
    // Built up front for the log lines: source "Animation on Hero" with Sound and Play gives
    // "Animation on Hero event Sound.Play".
    const std::string what =
        std::string(source) + " event " +
        (binding.component.empty() ? binding.method : binding.component + "." + binding.method);
    if (!target) {
        Log::write("MissingReference: " + what + " stopped: its target is gone");
        return;
    }
    if (binding.component.empty()) {
        if (binding.args.size() > 1) {
            Log::write(what + ": a message takes at most one argument");
            return;
        }
        bool received = binding.args.empty() ? target->SendMessage(binding.method)
                                             : target->SendMessage(binding.method, binding.args[0]);
        if (!received) Log::write(what + ": no component of " + target->name + " has that method");
        return;
    }
    Component* c = target->componentByClass(binding.component);
    if (!c) {
        Log::write(what + ": " + target->name + " has no " + binding.component);
        return;
    }
    if (!ComponentRegistry::call(*c, binding.method, binding.args))
        Log::write(what + ": " + binding.component + " has no method " + binding.method +
                   " taking these arguments");
}

}  // namespace vh
