#pragma once
// Queries on the running engine's navigation mesh.
#include "engine/core/Math.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/nav/NavMeshPath.h"

namespace vh {

class NavMesh {
public:
    // The nearest point on the mesh within maxDistance of `point`.
    static bool SamplePosition(const Vec3& point, NavMeshHit& hit, float maxDistance);
    // A straight path between two points near the mesh; false when there is none.
    static bool CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path);
};

}  // namespace vh
