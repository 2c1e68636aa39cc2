#pragma once
// The missing-reference guard. Every hook, routine step, scheduled call and
// button handler runs through it: an empty Ref stops that one operation with one
// log line, and the next frame or call runs normally.
#include <exception>
#include <string>
#include <string_view>

#include "engine/core/MissingReference.h"

namespace vh {

class Component;

// "Object/Class" of a component, for log lines.
std::string describe(const Component* who);

// Writes the one log line for an operation that stopped on `error`.
void reportStopped(const Component* who, std::string_view operation,
                   const std::exception_ptr& error);

template <class F>
bool guarded(const Component* who, std::string_view operation, F&& f) {
    try {
        f();
        return true;
    } catch (const std::exception&) {
        reportStopped(who, operation, std::current_exception());
        return false;
    }
}

}  // namespace vh
