#pragma once
// Runs one bound handler of a widget; a binding to a method that was never
// registered says so in the log instead of doing nothing silently.
#include <string_view>

#include "engine/core/Fields.h"

namespace vh {

class Component;

void callBinding(const Component& widget, std::string_view event, const Binding& binding);

}  // namespace vh
