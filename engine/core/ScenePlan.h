#pragma once
// The objects a scene load is about to make, as its file gives them, before any
// of them exists: a system with long work to do from them (the navigation bake)
// can begin it while the objects are made, and compares its guess with what
// they turn out to be once awake. A plan lives while its file is checked: its
// readers (ScenePlanReaders.h) take their notes from it then.
#include <vector>

#include "engine/core/Math.h"

namespace vh {

class Component;

struct PlannedComponent {
    const Component* standIn = nullptr;  // made by the registry with the file's fields, unattached
    bool enabled = true;
};

struct PlannedObject {
    int parent = -1;  // index in the plan; -1 for a root
    bool activeInHierarchy = true;
    // World pose, worked out the way the object's transform will work it out.
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 lossyScale{1};
    std::vector<PlannedComponent> components;
};

// Parents come before their children.
using ScenePlan = std::vector<PlannedObject>;

}  // namespace vh
