#pragma once
// A physics body. Its shape is every solid collider on its object and on the
// descendants that have no body of their own. Dynamic bodies move under gravity,
// forces and contacts and write their pose back to the transform after each step;
// kinematic ones follow their transform (or MovePosition) and push dynamic ones.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace vh {

class PhysicsWorld;
namespace detail {
struct BodyProxy;
}

enum class ForceMode {
    Force,          // mass x distance / time², applied over the next step
    Acceleration,   // distance / time², over the next step, whatever the mass
    Impulse,        // mass x distance / time, at once
    VelocityChange  // distance / time, at once, whatever the mass
};

// Bits of Rigidbody::constraints.
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 2;
constexpr int FreezePositionY = 4;
constexpr int FreezePositionZ = 8;
constexpr int FreezeRotationX = 16;
constexpr int FreezeRotationY = 32;
constexpr int FreezeRotationZ = 64;
constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

class Rigidbody : public Component {
    VH_COMPONENT(Rigidbody)
public:
    ~Rigidbody() override;

    // Settings; changes take effect at the next physics step.
    float mass = 1;             // kg; at least 0.0001
    float drag = 0;             // linear damping (1/s)
    float angularDrag = 0.05f;  // angular damping (1/s)
    bool useGravity = true;
    bool isKinematic = false;                      // moved by its transform, not by forces
    int constraints = RigidbodyConstraints::None;  // RigidbodyConstraints bits

    Vec3 velocity() const;  // units/s
    void setVelocity(const Vec3& v);
    Vec3 angularVelocity() const;  // radians/s, world axes
    void setAngularVelocity(const Vec3& w);
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Moves the body to the position / rotation at the next physics step.
    void MovePosition(const Vec3& position);
    void MoveRotation(const Quat& rotation);
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void describe(Fields& f) override;

    detail::BodyProxy* proxy() const { return proxy_; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    detail::BodyProxy* proxy_ = nullptr;
    Vec3 velocity_{0};  // kept while the body is out of the world
    Vec3 angularVelocity_{0};
};

}  // namespace vh
