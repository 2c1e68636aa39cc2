#pragma once
// What the navigation tests build their worlds of and measure their routes with.
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshPath.h"

namespace vh::testing {

// An unturned box of a size, centred on a point.
inline ColliderGeometry boxGeometry(Vec3 centre, Vec3 size) {
    ColliderGeometry g;
    g.position = centre;
    g.halfExtents = size * 0.5f;
    return g;
}

// How far a walker goes along the path's corners.
inline float pathLength(const NavMeshPath& path) {
    float sum = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        sum += glm::length(path.corners[i] - path.corners[i - 1]);
    return sum;
}

}  // namespace vh::testing
