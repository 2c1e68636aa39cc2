#pragma once
// The smaller pictures of a texture, each half the one before (2 x 2 texels averaged),
// down to 1 x 1. Made on the CPU: the software rasteriser builds mipmaps by drawing
// into the texture, and a texture it has drawn into makes every later bind of it
// wait for all the drawing in flight.
#include <vector>

#include "engine/render/desktop/ProceduralTexture.h"

namespace vh::desktop {

class MipChain {
public:
    // Half of `level` each way (at least one texel), odd edges taken as they are.
    static TexturePixels halve(const TexturePixels& level);
    // The levels below `base`, largest first; none for a 1 x 1 picture.
    static std::vector<TexturePixels> below(const TexturePixels& base);
};

}  // namespace vh::desktop
