#pragma once
// Turns the visible LineRenderers into flat ribbons facing a camera, with the
// width and colour running from start to end, for one unlit draw.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace vh::desktop {

struct LineVertex {
    Vec3 position;
    glm::vec4 color;
};

class LineBuilder {
public:
    // Triangles (three vertices each) of every visible line on a layer in the mask.
    static std::vector<LineVertex> build(const Engine& engine, const Vec3& cameraPosition,
                                         int cullingMask);
};

}  // namespace vh::desktop
