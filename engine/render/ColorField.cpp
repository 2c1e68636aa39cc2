/*
 * Passes a colour through Fields as a temporary list of floats and copies it back only when the
 * list has a usable size.
 */
#include "engine/render/ColorField.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace vh {

void colorField(Fields& f, std::string_view name, Color& c) {
    std::vector<float> v{c.r, c.g, c.b, c.a};
    f.field(name, v);
    if (v.size() == 3 || v.size() == 4) {
        // Three numbers make the colour opaque, whatever alpha it had.
        c = Color{v[0], v[1], v[2], v.size() == 4 ? v[3] : 1.0f};
        return;
    }
    Log::write("colour field \"" + std::string(name) + "\" needs 3 or 4 numbers, got " +
               std::to_string(v.size()) + "; it keeps its value");
}

}  // namespace vh
