#pragma once
// Colour fields in scene data: [r, g, b] or [r, g, b, a], components 0..1.
#include <string_view>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace vh {

// Reads or writes `c` through `f` as a list of numbers; a list of another size
// leaves the colour as it was, with one log line.
void colorField(Fields& f, std::string_view name, Color& c);

}  // namespace vh
