#pragma once
// Hinges the body on this object to a connected body, or to the world, about an
// axis through an anchor. The rest angle is the pose when the joint was made.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vh {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct JointProxy;
}

struct JointLimits {
    float min = 0;  // degrees
    float max = 0;  // degrees
    bool operator==(const JointLimits&) const = default;
};

class HingeJoint : public Component {
    VH_COMPONENT(HingeJoint)
public:
    ~HingeJoint() override;

    // Settings; changes (limits too) take effect at the next physics step.
    Ref<Rigidbody> connectedBody;  // empty: hinged to the world
    Vec3 anchor{0};                // pivot in the object's local space
    Vec3 axis{1, 0, 0};            // hinge axis in the object's local space
    bool useLimits = false;
    JointLimits limits;  // allowed angle range when useLimits is set

    // The current angle from the rest pose (degrees); 0 while the joint is not built.
    float angle() const;

    void OnEnable() override;
    void OnDisable() override;
    void describe(Fields& f) override;

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    detail::JointProxy* proxy_ = nullptr;
};

}  // namespace vh
