#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace vh {

enum class NavMeshPathStatus {
    PathComplete,  // reaches the destination
    PathPartial,   // ends at the reachable point nearest the destination
    PathInvalid    // no path
};

// A straight path over the navigation mesh: its corners from start to end.
struct NavMeshPath {
    std::vector<Vec3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;

    void ClearCorners() {
        corners.clear();
        status = NavMeshPathStatus::PathInvalid;
    }
    float length() const {
        float total = 0;
        for (std::size_t i = 1; i < corners.size(); ++i)
            total += glm::length(corners[i] - corners[i - 1]);
        return total;
    }
};

}  // namespace vh
