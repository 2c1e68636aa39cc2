#pragma once
// The static solid shapes a scene's objects will put into the physics world once
// they are made and awake, read from the scene's plan: enabled colliders on
// active objects, neither triggers nor movement capsules, with no enabled
// Rigidbody on their object or above it. Listed in the order the colliders will
// enable in (object by object, in plan order).
#include <vector>

#include "engine/core/ScenePlan.h"
#include "engine/physics/ColliderGeometry.h"

namespace vh {

class PlannedStaticGeometry {
public:
    static std::vector<ColliderGeometry> of(const ScenePlan& plan);
};

}  // namespace vh
