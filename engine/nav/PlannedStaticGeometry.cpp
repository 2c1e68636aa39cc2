#include "engine/nav/PlannedStaticGeometry.h"

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace vh {

std::vector<ColliderGeometry> PlannedStaticGeometry::of(const ScenePlan& plan) {
    std::vector<ColliderGeometry> out;
    // A parent must come before its children in the plan, because a child reads its parent's flag.
    std::vector<char> underBody(plan.size(), 0);
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const PlannedObject& o = plan[i];
        bool body = o.parent >= 0 && underBody[static_cast<std::size_t>(o.parent)];
        for (const PlannedComponent& c : o.components)
            body = body || (c.enabled && dynamic_cast<const Rigidbody*>(c.standIn));
        // Stored before the skip below, so children of a skipped object still learn of a body
        // above them.
        underBody[i] = body;
        if (!o.activeInHierarchy || body) continue;
        for (const PlannedComponent& c : o.components) {
            const auto* collider = dynamic_cast<const Collider*>(c.standIn);
            if (!c.enabled || !collider || collider->isTrigger ||
                dynamic_cast<const CharacterController*>(collider))
                continue;
            out.push_back(collider->computeGeometry(o.position, o.rotation, o.lossyScale));
        }
    }
    return out;
}

}  // namespace vh
