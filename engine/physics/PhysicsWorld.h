#pragma once
// The physics world (Bullet), one per engine, made on first use. Each fixed step:
// transform writes since the last step are synced in, Bullet steps, dynamic bodies
// write their pose back to their transforms, and the trigger and contact events of
// the step are delivered (after the step, through the guard).
//
// Event rules:
// - Trigger enter / stay / exit need a Rigidbody or a CharacterController on at
//   least one side; collision enter needs a non-kinematic Rigidbody on one side.
//   Triggers count exact contact (touching counts, a near miss does not).
// - A collider that leaves the world (disabled, its object deactivated or
//   destroyed) ends its overlaps silently: NEITHER side gets OnTriggerExit for
//   them. If it comes back while still overlapping, both sides get OnTriggerEnter
//   again. Hooks go only to enabled components of active objects.
// - Queries (ray, line, sphere) see the world as of the last step plus colliders
//   added or removed since; transform writes reach them at the next step or
//   after syncTransforms(); settings written right after a collider was added
//   (size, radius, isTrigger ...) are read at the first query or step after it.
//   Layers too are read at each step, and tags for the tagged sphere overlap.
//   Queries hit triggers unless asked not to.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SweepGrid.h"

class btDefaultCollisionConfiguration;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btSequentialImpulseConstraintSolver;
class btDiscreteDynamicsWorld;
class btCollisionObject;
struct btBroadphasePair;
struct btDispatcherInfo;

namespace vh {

class CharacterController;
class Collider;
class HingeJoint;
class Rigidbody;
namespace detail {
struct BodyProxy;
struct ColliderProxy;
struct JointProxy;
}  // namespace detail

class PhysicsWorld : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Physics;
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;

    void fixedStep(float dt) override;
    void objectDestroying(GameObject& object) override;

    // Called by the components as they enable and disable.
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    void addJoint(HingeJoint& joint);
    void removeJoint(HingeJoint& joint);

    // Picks up transform and setting changes now (each step does it by itself).
    void syncTransforms();
    Vec3 gravity() const { return gravity_; }
    void setGravity(const Vec3& g);

    // Queries; layerMask has bit n for layer n.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                 std::uint32_t layerMask, bool hitTriggers, RaycastHit& hit);
    void raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                    std::uint32_t layerMask, bool hitTriggers, std::vector<RaycastHit>& out);
    void overlapSphere(const Vec3& center, float radius, std::uint32_t layerMask, bool hitTriggers,
                       std::vector<Collider*>& out);
    // What overlapSphere finds on objects tagged `tag`, in the same order, scanning
    // only the colliders with that tag. Tags, like layers, are read at each step.
    void overlapSphereTagged(const Vec3& center, float radius, std::string_view tag,
                             std::uint32_t layerMask, bool hitTriggers,
                             std::vector<Collider*>& out);

    // The movement capsule's sweep: the first solid collider met on the way from
    // `from` to `to` (capsule centres), ignoring the capsule's own hierarchy and
    // contacts it is moving away from.
    struct SweepHit {
        Collider* collider = nullptr;
        Vec3 point{0};
        Vec3 normal{0};      // towards the capsule
        float fraction = 1;  // of the way
    };
    bool sweepCapsule(const CharacterController& controller, const Vec3& from, const Vec3& to,
                      SweepHit& hit);
    // The solids one Move of the capsule can meet, gathered once for all its
    // sweeps: every sweep that stays within `travel` of `from` reads them instead of
    // the grid. The move ends before anything in the world changes again.
    void beginMove(const CharacterController& controller, const Vec3& from, float travel);
    void endMove() { moving_ = nullptr; }
    // The capsule moved by Move(): its Bullet object follows at once.
    void controllerMoved(CharacterController& controller);

    // Solid colliders without a body, for the navigation mesh. The version changes
    // whenever one is added, removed, moved or reshaped.
    std::uint64_t staticGeometryVersion() const { return staticVersion_; }
    std::vector<ColliderGeometry> staticSolidGeometry();

    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t touchingPairs() const { return contacts_.touchingPairs(); }
    // Dynamic bodies the solver still steps (not asleep).
    std::size_t awakeBodyCount() const;

private:
    // Re-reads colliders added since the last query or step.
    void flushFresh();
    void place(detail::ColliderProxy& p);
    void unplace(detail::ColliderProxy& p);
    void replaceSubtree(const Transform& root);
    detail::BodyProxy* bodyFor(const Collider& collider) const;
    void rebuildCompound(detail::BodyProxy& b);
    void applySettings(detail::BodyProxy& b);
    void addBodyToWorld(detail::BodyProxy& b);
    void removeBodyFromWorld(detail::BodyProxy& b);
    void syncBody(detail::BodyProxy& b);
    void syncCollider(detail::ColliderProxy& p);
    // The collider's shape in the world now, as Collider::currentGeometry() gives it.
    static ColliderGeometry geometryNow(detail::ColliderProxy& p);
    void syncJoint(detail::JointProxy& j);
    void releaseJoint(detail::JointProxy& j);
    void writeBack(detail::BodyProxy& b);
    void moveOwnObject(detail::ColliderProxy& p, const ColliderGeometry& g);
    // A moved capsule's Bullet bounds wait for the step, or for a query that reads them.
    void markBoundsStale(detail::ColliderProxy& p);
    void flushBounds();
    template <class F>
    void forSweepCandidates(const Vec3& lo, const Vec3& hi, F&& f);
    void refreshRecord(const detail::ColliderProxy& p);
    // Writes the records of colliders moved since they were last read.
    void flushRecords();
    // The broadphase bounds of the bodies in the world, in body order, read again
    // after anything may have moved one: the queries scan these instead of going
    // through each body to its Bullet object.
    struct BodyBox {
        Vec3 lo{0}, hi{0};
        detail::BodyProxy* body = nullptr;
    };
    const std::vector<BodyBox>& bodyBoxes();
    // Records of colliders whose object carries the tag, in record order.
    const std::vector<std::uint32_t>& taggedRecords(std::string_view tag);
    // Whether record i meets the sphere by its packed box (the overlap's first test);
    // here, so the scan over every record inlines it.
    bool sphereMeetsBox(std::uint32_t i, const Vec3& center, float exactReach2, float looseReach2,
                        std::uint32_t layerMask, bool hitTriggers) const {
        const QueryBox& q = queryBoxes_[i];
        const Vec3 local = center - q.centre;
        const Vec3 d = local - glm::clamp(local, -q.half, q.half);
        const bool near = glm::dot(d, d) <= (q.exact ? exactReach2 : looseReach2);
        const bool accepted = (q.layerBit & layerMask) != 0 && (hitTriggers || !q.trigger);
        return near & accepted;
    }
    // Keeps the sweep grid's entry of a collider as placed and shaped now.
    void fileForSweeps(detail::ColliderProxy& p);
    // Bullet's pair callback: trigger pairs get the exact shape test instead of
    // contact points (a trigger needs no more than touching or not).
    static void nearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                         const btDispatcherInfo& info);

    // What the sphere overlap scans: every collider's shape, packed together, as a
    // plain scan of these beats a tree walk that chases pointers per collider.
    struct QueryRecord {
        Vec3 boundsMin{0}, boundsMax{0};
        ColliderGeometry geometry;
        int layer = 0;
        bool trigger = false;
        Collider* collider = nullptr;
    };
    // The hot part of a record, packed apart so the overlap scan reads little and
    // decides without branches. An unturned box is tested exactly from its centre
    // and half size; any other shape by its bounds first, then by its geometry.
    struct QueryBox {
        Vec3 centre{0}, half{0};
        std::uint32_t layerBit = 0;  // 0 for a layer outside 0..31: no mask accepts it
        bool trigger = false;
        bool exact = false;
    };

    Engine& engine_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::vector<std::unique_ptr<detail::ColliderProxy>> colliders_;
    std::vector<std::unique_ptr<detail::BodyProxy>> bodies_;
    std::vector<std::unique_ptr<detail::JointProxy>> joints_;
    std::vector<detail::ColliderProxy*> fresh_;
    std::vector<QueryRecord> records_;
    std::vector<QueryBox> queryBoxes_;       // parallel to records_
    std::vector<std::uint32_t> candidates_;  // overlap scratch, kept: no allocation per query
    struct TaggedList {
        std::string tag;
        std::uint64_t epoch = 0;
        std::vector<std::uint32_t> records;
    };
    std::vector<TaggedList> tagged_;
    std::vector<detail::ColliderProxy*> staleRecords_;  // moved, records not yet rewritten
    std::vector<detail::ColliderProxy*> staleBounds_;   // moved, Bullet bounds not yet
    std::vector<BodyBox> bodyBoxes_;
    bool bodyBoxesStale_ = true;
    // Changes with every collider added or removed and every tag changed: the
    // tagged lists made before are stale.
    std::uint64_t recordEpoch_ = 1;
    std::vector<ContactTracker::ProxyPair> touchingTriggers_;  // found in the step under way
    // Copies: the sweeps of a move read them again and again, from one array.
    struct MoveCandidate {
        Vec3 lo, hi;
        ColliderGeometry shape;
        const detail::ColliderProxy* proxy;
        // A sphere or an unturned capsule, with its core: the sweep's quick case.
        bool upright = false;
        Vec3 core0{0}, core1{0};
    };
    const CharacterController* moving_ = nullptr;  // the capsule whose move is under way
    Vec3 moveLo_{0}, moveHi_{0};                   // what its sweeps may cover
    std::vector<MoveCandidate> moveCandidates_;
    SweepGrid sweepGrid_;
    ContactTracker contacts_;
    std::uint64_t staticVersion_ = 1;
    Vec3 gravity_{0, -9.81f, 0};
};

}  // namespace vh
