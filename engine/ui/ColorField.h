#pragma once
// Colours are written in scene files as [r, g, b] or [r, g, b, a] (0..1).
#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Math.h"

namespace vh {

inline void colorField(Fields& f, std::string_view name, Color& c) {
    std::vector<float> v{c.r, c.g, c.b, c.a};
    f.field(name, v);
    auto at = [&](std::size_t i, float fallback) {
        return i < v.size() ? std::clamp(v[i], 0.0f, 1.0f) : fallback;
    };
    c = Color{at(0, c.r), at(1, c.g), at(2, c.b), at(3, 1.0f)};
}

}  // namespace vh
