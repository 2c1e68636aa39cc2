#pragma once
// Base of every collider: a shape on a GameObject that blocks (solid) or reports
// overlaps (trigger). It is in the physics world while it is enabled on an active
// object; its layer is the object's layer. World scale applies to the shape.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/ColliderGeometry.h"

namespace vh {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderProxy;
}

class Collider : public Component {
public:
    ~Collider() override;

    bool isTrigger = false;  // reports overlaps instead of blocking
    Vec3 center{0};          // offset of the shape in the object's local space

    // World-space extent of the shape.
    Bounds bounds() const;
    // The body this collider moves with: the nearest Rigidbody on its object or an
    // ancestor; null for static colliders.
    Rigidbody* attachedRigidbody() const;
    int layer() const;

    // The shape in world space for a given pose of the object.
    virtual ColliderGeometry computeGeometry(const Vec3& position, const Quat& rotation,
                                             const Vec3& scale) const = 0;
    // Everything computeGeometry reads besides the pose.
    virtual ShapeSettings shapeSettings() const = 0;
    // The shape at the object's current pose.
    ColliderGeometry currentGeometry() const;

    void OnEnable() override;
    void OnDisable() override;
    void describe(Fields& f) override;

    // The physics world's record while this collider is in the world (else null).
    detail::ColliderProxy* proxy() const { return proxy_; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    detail::ColliderProxy* proxy_ = nullptr;
};

}  // namespace vh
