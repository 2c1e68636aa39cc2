#pragma once
// Broadphase groups: Bullet only pairs objects whose pair can matter (for
// response or for events). Internal to engine/physics.
#include "engine/physics/PhysicsProxies.h"

namespace vh {

constexpr int kGroupDynamic = 1;
constexpr int kGroupStaticSolid = 2;
constexpr int kGroupKinematic = 4;
constexpr int kGroupCharacter = 8;
constexpr int kGroupStaticTrigger = 16;
constexpr int kGroupBodyTrigger = 32;  // a trigger that rides a body
constexpr int kGroupAll = 63;

constexpr int physicsMaskOf(int group) {
    switch (group) {
        case kGroupDynamic:
            return kGroupAll;
        case kGroupStaticSolid:
            return kGroupDynamic | kGroupBodyTrigger;
        case kGroupKinematic:
        case kGroupCharacter:
            return kGroupDynamic | kGroupStaticTrigger | kGroupBodyTrigger;
        case kGroupStaticTrigger:
            return kGroupDynamic | kGroupKinematic | kGroupCharacter | kGroupBodyTrigger;
        case kGroupBodyTrigger:
            return kGroupAll;
    }
    return kGroupAll;
}

inline int physicsGroupOf(const detail::ColliderProxy& p) {
    if (p.controller) return kGroupCharacter;
    if (p.trigger) return p.body ? kGroupBodyTrigger : kGroupStaticTrigger;
    return kGroupStaticSolid;
}

}  // namespace vh
