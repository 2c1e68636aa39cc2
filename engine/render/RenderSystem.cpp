/*
 * Keeps the screen size usable and the camera list cached.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"

namespace vh {

void RenderSystem::setScreenSize(float width, float height) {
    // NaN and infinity become 1, so neither side is ever zero.
    auto sane = [](float v) { return std::isfinite(v) ? std::max(v, 1.0f) : 1.0f; };
    screenSize_ = Vec2(sane(width), sane(height));
}

const std::vector<Camera*>& RenderSystem::cameraComponents() {
    if (camerasVersion_ != engine_.structureVersion()) {
        // Refilled in place, so a reference returned earlier sees the new list.
        cameras_ = engine_.findObjectsOfType<Camera>(true);
        camerasVersion_ = engine_.structureVersion();
    }
    return cameras_;
}

}  // namespace vh
