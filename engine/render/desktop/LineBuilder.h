#pragma once
// Turns the visible LineRenderers into flat ribbons facing a camera, with the
// width and colour running from start to end, for one unlit draw.
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/render/LineRenderer.h"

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
    // The same from the lines already found (MeshBatcher::lines), each with its object's layer.
    static std::vector<LineVertex> build(
        const std::vector<std::pair<const LineRenderer*, int>>& lines, const Vec3& cameraPosition,
        int cullingMask);
    // The visible lines of the engine, with their layers.
    static void find(const GameObject& object,
                     std::vector<std::pair<const LineRenderer*, int>>& out);
};

}  // namespace vh::desktop
