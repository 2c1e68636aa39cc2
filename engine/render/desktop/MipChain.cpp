/*
 * Builds a mipmap chain on the CPU by box-filtering 32-bit texels. The chain starts from the base
 * picture and feeds every result back into the halving step until both sides are 1, so rounding
 * carries from level to level.
 */
#include "engine/render/desktop/MipChain.h"

#include <algorithm>
#include <cstdint>

namespace vh::desktop {

TexturePixels MipChain::halve(const TexturePixels& level) {
    TexturePixels out;
    out.width = std::max(level.width / 2, 1);
    out.height = std::max(level.height / 2, 1);
    out.known = level.known;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height));
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // A side of 1 makes both columns texel 0, which then counts twice; a width of 5 gives
            // 2 texels and leaves column 4 unread.
            const int x0 = std::min(2 * x, level.width - 1),
                      x1 = std::min(2 * x + 1, level.width - 1);
            const int y0 = std::min(2 * y, level.height - 1),
                      y1 = std::min(2 * y + 1, level.height - 1);
            const std::uint32_t four[4] = {level.at(x0, y0), level.at(x1, y0), level.at(x0, y1),
                                           level.at(x1, y1)};
            std::uint32_t texel = 0;
            for (unsigned shift = 0; shift < 32; shift += 8) {
                // Four bytes of 255 sum to 1022, and 1022 / 4 is 255, so no channel spills into
                // the next.
                unsigned sum = 2;  // rounds to nearest
                for (std::uint32_t p : four) sum += (p >> shift) & 0xffu;
                texel |= (sum / 4) << shift;
            }
            out.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                     static_cast<std::size_t>(x)] = texel;
        }
    return out;
}

std::vector<TexturePixels> MipChain::below(const TexturePixels& base) {
    std::vector<TexturePixels> levels;
    const TexturePixels* last = &base;
    while (last->width > 1 || last->height > 1) {
        levels.push_back(halve(*last));
        // Taken again after each push_back, which may move the levels.
        last = &levels.back();
    }
    return levels;
}

}  // namespace vh::desktop
