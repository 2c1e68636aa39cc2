/*
 * Ties the joint's membership in the physics world to the component's life: enabling adds it, and
 * disabling or destruction removes it while world_ is set. The angle comes from the Bullet
 * constraint held by proxy_.
 */
#include "engine/physics/HingeJoint.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace vh {

HingeJoint::~HingeJoint() {
    if (world_) world_->removeJoint(*this);
}

float HingeJoint::angle() const {
    if (!proxy_ || !proxy_->constraint) return 0;
    // Bullet reports radians, so a quarter turn of about 1.571 comes back as 90.
    return proxy_->constraint->getHingeAngle() * vmath::kRad2Deg;
}

void HingeJoint::OnEnable() { gameObject().engine().system<PhysicsWorld>().addJoint(*this); }

void HingeJoint::OnDisable() {
    if (world_) world_->removeJoint(*this);
}

void HingeJoint::describe(Fields& f) {
    f.field("connectedBody", connectedBody);
    f.field("anchor", anchor);
    f.field("axis", axis);
    f.field("useLimits", useLimits);
    f.field("limitsMin", limits.min);
    f.field("limitsMax", limits.max);
}

VH_REGISTER_COMPONENT(HingeJoint) {}

}  // namespace vh
