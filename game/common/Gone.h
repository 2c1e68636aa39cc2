#pragma once
// A reference whose target was there and has since been destroyed (the player's
// body after a death, say), as against one the scene never set. Followers stop
// quietly on the first and report the second.
#include "engine/core/Ref.h"

template <class T>
bool gone(const vh::Ref<T>& r) {
    return !r.get() && !(r.handle() == vh::Handle{});
}
