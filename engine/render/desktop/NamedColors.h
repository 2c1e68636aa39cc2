#pragma once
// Colours by name, as sprites and textures may be written in scene files:
// "white", "red", "darkgray", ... or "#rrggbb" / "#rrggbbaa".
#include <optional>
#include <string_view>

#include "engine/core/Math.h"

namespace vh::desktop {

std::optional<Color> namedColor(std::string_view name);

}  // namespace vh::desktop
