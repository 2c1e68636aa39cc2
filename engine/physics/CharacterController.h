#pragma once
// The movement capsule: an upright capsule moved by code through Move(), which
// sweeps it against solid colliders and slides along what it meets, climbs steps
// up to stepOffset and slopes up to slopeLimit, and reports each collider it
// bumped into to the components of its object (OnControllerColliderHit). It is a
// collider of its own: trigger volumes see it enter and leave, ray casts hit it.
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"

namespace vh {

namespace CollisionFlags {
constexpr int None = 0;
constexpr int Sides = 1;
constexpr int Above = 2;
constexpr int Below = 4;
}  // namespace CollisionFlags

class CharacterController : public Collider {
    VH_COMPONENT(CharacterController)
public:
    // `center` (from Collider) is the capsule's centre in the object's local space.
    float radius = 0.5f;
    float height = 2;         // end to end, caps included (units)
    float stepOffset = 0.3f;  // tallest ledge it walks up (units)
    float slopeLimit = 45;    // steepest slope it walks up (degrees)

    // Moves by `displacement` (world units); returns CollisionFlags bits of what
    // the move touched.
    int Move(const Vec3& displacement);
    bool isGrounded() const { return grounded_; }
    Vec3 velocity() const { return velocity_; }  // of the last Move (units/s)
    int collisionFlags() const { return flags_; }

    ColliderGeometry computeGeometry(const Vec3& position, const Quat& rotation,
                                     const Vec3& scale) const override;
    ShapeSettings shapeSettings() const override {
        return {{center.x, center.y, center.z, radius, height}};
    }
    void OnEnable() override;
    void describe(Fields& f) override;

private:
    bool grounded_ = false;
    Vec3 velocity_{0};
    int flags_ = CollisionFlags::None;
    bool warnedInactive_ = false;
};

}  // namespace vh
