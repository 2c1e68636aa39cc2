#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

namespace vh {

void RenderSystem::setScreenSize(float width, float height) {
    auto sane = [](float v) { return std::isfinite(v) ? std::max(v, 1.0f) : 1.0f; };
    screenSize_ = Vec2(sane(width), sane(height));
}

}  // namespace vh
