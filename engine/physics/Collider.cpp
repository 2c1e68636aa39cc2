/*
 * Ties a collider to the physics world: enabling adds it, disabling or destroying removes it.
 * Questions about extent and body are answered from the world's record while there is one, and
 * worked out from the transforms otherwise.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/core/Fields.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace vh {

Collider::~Collider() {
    if (world_) world_->removeCollider(*this);
}

ColliderGeometry Collider::currentGeometry() const {
    const Transform& t = transform();
    return computeGeometry(t.position(), t.rotation(), t.lossyScale());
}

Bounds Collider::bounds() const {
    return proxy_ ? proxy_->geometry.bounds() : currentGeometry().bounds();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (proxy_) return proxy_->body ? proxy_->body->rigidbody : nullptr;
    // Starts at the collider's own object and climbs, so the nearest enabled body wins and a
    // disabled one is passed over.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->enabled()) return rb;
    return nullptr;
}

int Collider::layer() const { return gameObject().layer; }

void Collider::OnEnable() { gameObject().engine().system<PhysicsWorld>().addCollider(*this); }

void Collider::OnDisable() {
    if (world_) world_->removeCollider(*this);
}

void Collider::describe(Fields& f) {
    f.field("isTrigger", isTrigger);
    f.field("center", center);
}

}  // namespace vh
