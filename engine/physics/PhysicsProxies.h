#pragma once
// The physics world's records of colliders and bodies: the Bullet objects that
// stand for them. Internal to engine/physics.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/physics/ColliderGeometry.h"

namespace vh {

class Collider;
class CharacterController;
class Transform;
class Rigidbody;
class HingeJoint;

namespace detail {

struct BodyProxy;

// Tags in btCollisionObject::getUserIndex(): which record the user pointer is.
constexpr int kColliderTag = 1;
constexpr int kBodyTag = 2;

// What every step reads of each collider comes first, on as few cache lines as
// may be: with many colliders the step's pass over them is a walk through memory.
struct alignas(64) ColliderProxy {
    Collider* collider = nullptr;
    const Transform* transform = nullptr;  // the collider's own, read without going to the collider
    CharacterController* controller = nullptr;  // set when the collider is a movement capsule
    int layer = 0;                              // the object's layer as of the last sync
    std::uint32_t poseVersion = 0;  // of the transform when its world pose was last read
    bool poseRead = false;
    bool trigger = false;       // isTrigger as placed
    std::string tag;            // the object's tag as of the last sync
    ShapeSettings settings;     // what `geometry` was last made from, with that pose
    ColliderGeometry geometry;  // world space, as last synced
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // own Bullet object; null inside a body's compound
    BodyProxy* body = nullptr;  // attached body (compound child or a trigger riding it)
    int childIndex = -1;        // index in the body's compound, or -1
    std::size_t record = 0;     // index in PhysicsWorld's query records
    bool recordStale = false;   // moved since its record was written
    bool boundsStale = false;   // moved since its Bullet bounds were written
    std::uint32_t sweepSlot = ~std::uint32_t{0};  // entry in PhysicsWorld's sweep grid, if any
    // The transform's world pose as last read.
    Vec3 posePosition{0};
    Quat poseRotation{1, 0, 0, 0};
    Vec3 poseScale{1};
    bool staticSolid() const { return !body && !trigger && !controller; }
};

struct BodyProxy {
    Rigidbody* rigidbody = nullptr;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderProxy*> members;  // compound children, in child order
    std::vector<ColliderProxy*> riders;   // triggers attached to the body (own objects)
    Vec3 position{0};                     // pose as last synced
    Quat rotation{1, 0, 0, 0};
    std::optional<Vec3> movePosition;  // MovePosition target for the next step
    std::optional<Quat> moveRotation;
    Vec3 stepStartVelocity{0};  // before the last step's contacts were solved
    // Settings as applied to Bullet.
    float mass = -1, drag = -1, angularDrag = -1;
    int constraints = -1;
    bool kinematic = false, gravity = false, applied = false;
    bool inWorld = false;
};

}  // namespace detail
}  // namespace vh

namespace vh::detail {

struct JointProxy {
    HingeJoint* joint = nullptr;
    std::unique_ptr<btHingeConstraint> constraint;
    BodyProxy* bodyA = nullptr;  // the joint's own body
    BodyProxy* bodyB = nullptr;  // the connected body, or null for the world
    // Settings as applied.
    Vec3 anchor{0}, axis{0};
    bool useLimits = false;
    float limitMin = 0, limitMax = 0;
    bool warned = false;
};

}  // namespace vh::detail
