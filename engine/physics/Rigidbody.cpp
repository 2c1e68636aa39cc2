/*
 * Connects a body component to its Bullet object through proxy_, which is null while the body is
 * out of the world. Enabling registers with the physics world; disabling or destruction
 * unregisters. Velocity reads come from Bullet when a proxy exists and from the stored members
 * otherwise, while forces and torques without a proxy are dropped.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"

namespace vh {

Rigidbody::~Rigidbody() {
    if (world_) world_->removeBody(*this);
}

void Rigidbody::OnEnable() { gameObject().engine().system<PhysicsWorld>().addBody(*this); }

void Rigidbody::OnDisable() {
    if (world_) world_->removeBody(*this);
}

Vec3 Rigidbody::velocity() const {
    return proxy_ ? toVec3(proxy_->body->getLinearVelocity()) : velocity_;
}

// The value is stored even when Bullet isn't touched. On a kinematic body in the world, velocity()
// therefore still reports Bullet's figure, not this one.
void Rigidbody::setVelocity(const Vec3& v) {
    velocity_ = v;
    if (!proxy_ || proxy_->kinematic) return;
    // The linear factor scales each axis: with (1, 0, 1), a velocity of (3, 5, 0) becomes (3, 0,
    // 0).
    proxy_->body->setLinearVelocity(toBt(v) * proxy_->body->getLinearFactor());
    proxy_->body->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
    return proxy_ ? toVec3(proxy_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    if (!proxy_ || proxy_->kinematic) return;
    proxy_->body->setAngularVelocity(toBt(w) * proxy_->body->getAngularFactor());
    proxy_->body->activate(true);
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    // Forces move dynamic bodies in the world only, as kinematic ones follow their transform.
    if (!proxy_ || proxy_->kinematic) return;
    btRigidBody& body = *proxy_->body;
    // The floor keeps a zero or negative mass from cancelling or reversing the scaled modes below.
    const float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(toBt(force));
            break;
        case ForceMode::Acceleration:
            // Bullet divides force by mass, so multiplying first cancels it: acceleration 10 at
            // mass 2 goes in as force 20.
            body.applyCentralForce(toBt(force * m));
            break;
        case ForceMode::Impulse:
            body.applyCentralImpulse(toBt(force));
            break;
        case ForceMode::VelocityChange:
            body.applyCentralImpulse(toBt(force * m));
            break;
    }
    // Bullet doesn't wake a sleeping body when a force is applied, so it is woken here.
    body.activate(true);
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (!proxy_ || proxy_->kinematic) return;
    btRigidBody& body = *proxy_->body;
    switch (mode) {
        case ForceMode::Force:
        case ForceMode::Acceleration:
            body.applyTorque(toBt(torque));
            break;
        case ForceMode::Impulse:
        case ForceMode::VelocityChange:
            body.applyTorqueImpulse(toBt(torque));
            break;
    }
    body.activate(true);
}

// With a proxy the target waits there, and a later call before the step replaces it; without one
// the transform changes at once.
void Rigidbody::MovePosition(const Vec3& position) {
    if (proxy_)
        proxy_->movePosition = position;
    else
        transform().setPosition(position);
}

void Rigidbody::MoveRotation(const Quat& rotation) {
    if (proxy_)
        proxy_->moveRotation = rotation;
    else
        transform().setRotation(rotation);
}

// False for kinematic bodies and for those out of the world.
bool Rigidbody::IsSleeping() const {
    return proxy_ && !proxy_->kinematic && !proxy_->body->isActive();
}

void Rigidbody::WakeUp() {
    if (proxy_) proxy_->body->activate(true);
}

void Rigidbody::describe(Fields& f) {
    f.field("mass", mass);
    f.field("drag", drag);
    f.field("angularDrag", angularDrag);
    f.field("useGravity", useGravity);
    f.field("isKinematic", isKinematic);
    f.field("constraints", constraints);
}

VH_REGISTER_COMPONENT(Rigidbody) { c.method("WakeUp", &Rigidbody::WakeUp); }

}  // namespace vh
