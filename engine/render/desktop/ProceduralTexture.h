#pragma once
// Pictures made from a name, so scenes need no image files: "bricks", "wood",
// "tiles", "grass", "checker", "circle", "splash", "button", "coin", "lock",
// "halfstar", "fight", "blood", "level1"... A colour name gives a
// plain picture of that colour. Any other name still gives a picture of its
// own (a checker in a hue drawn from the name) so a missing look stands out,
// and says it is not one of ours through `known`.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vh::desktop {

struct TexturePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgba;  // row by row from the top, 0xAABBGGRR (bytes R, G, B, A)
    bool known = true;

    std::uint32_t at(int x, int y) const { return rgba[static_cast<std::size_t>(y) * width + x]; }
};

class ProceduralTexture {
public:
    static constexpr int kSize = 128;

    static TexturePixels generate(std::string_view name);
    static std::vector<std::string> names();
};

}  // namespace vh::desktop
