#pragma once
#include <limits>

#include "engine/core/Math.h"

namespace vh {

// The nearest point on the navigation mesh found by NavMesh::SamplePosition.
struct NavMeshHit {
    Vec3 position{0};
    float distance = std::numeric_limits<float>::infinity();  // from the sampled point
    bool hit = false;
};

}  // namespace vh
