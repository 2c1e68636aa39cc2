#pragma once
// A named look shared by every renderer that names it: changing it (a texture
// switch) changes them all.
#include <string>

#include "engine/core/Math.h"

namespace vh {

struct Material {
    std::string name;
    Color color;          // multiplies the renderer's own colour
    std::string texture;  // procedural texture name; empty: plain colour
};

}  // namespace vh
