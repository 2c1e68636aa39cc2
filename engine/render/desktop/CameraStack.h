#pragma once
// Which cameras draw and in what order: the enabled full-screen camera of
// highest depth, then every enabled camera that covers only part of the screen
// (a minimap, say), lowest depth first, each over its own rectangle.
#include <vector>

#include "engine/render/Camera.h"

namespace vh::desktop {

class CameraStack {
public:
    // `cameras` in drawing order (Camera::allCameras()).
    static std::vector<Camera*> choose(const std::vector<Camera*>& cameras);
    static bool coversScreen(const ViewportRect& r);
};

}  // namespace vh::desktop
