#pragma once
// What the navigation tests build their worlds of and measure their routes with.
#include <random>
#include <vector>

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

// A floor of a size (its top at 0) strewn with `count` boxes of random places and sizes,
// the same for a seed, kept 2 from the floor's edges.
inline std::vector<ColliderGeometry> clutteredFloor(unsigned seed, Vec3 floorSize, int count) {
    std::mt19937 rng(seed);
    auto uniform = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(rng);
    };
    const float hx = floorSize.x / 2 - 2, hz = floorSize.z / 2 - 2;
    std::vector<ColliderGeometry> out = {boxGeometry(Vec3(0, -0.5f, 0), floorSize)};
    for (int i = 0; i < count; ++i)
        out.push_back(boxGeometry(Vec3(uniform(-hx, hx), uniform(0, 1.5f), uniform(-hz, hz)),
                                  Vec3(uniform(0.3f, 3), uniform(0.1f, 3), uniform(0.3f, 3))));
    return out;
}

// How far a walker goes along the path's corners.
inline float pathLength(const NavMeshPath& path) {
    float sum = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i)
        sum += glm::length(path.corners[i] - path.corners[i - 1]);
    return sum;
}

}  // namespace vh::testing
