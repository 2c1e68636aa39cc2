#pragma once
// Fires the binding of an animation event on behalf of an object.
#include "engine/core/Fields.h"

namespace vh {

class GameObject;

// A binding without a target calls `self`; one without a component is sent to
// every enabled component of the target that has the method (zero or one argument).
// A call that cannot be made writes one log line; nothing else happens.
void fireAnimationEvent(const Binding& binding, GameObject& self, std::string_view source);

}  // namespace vh
