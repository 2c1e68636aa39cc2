/*
 * Drives a Bullet world from the engine's components and carries the results back. Colliders,
 * rigidbodies and joints register here and get a proxy that owns the Bullet side, while the
 * component holds a raw pointer to it. A fixed step pulls transforms and settings into the
 * proxies, runs Bullet once, writes the moved poses back and then hands contacts and trigger
 * touches on. Colliders live either as a child in a body's compound or as a Bullet object of their
 * own, and changes of body or trigger state move them between the two. Flat query records and a
 * sweep grid mirror the geometry, partly refreshed late through stale lists.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/DynamicsWorld.h"
#include "engine/physics/HingeJoint.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsGroups.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeOverlap.h"

namespace vh {

using detail::BodyProxy;
using detail::ColliderProxy;
using detail::JointProxy;

namespace {

// Sizes are raised to kMin so that a zero or negative extent or radius still gives Bullet a shape
// with some volume.
std::unique_ptr<btCollisionShape> makeShape(const ColliderGeometry& g) {
    constexpr float kMin = 1e-4f;
    switch (g.kind) {
        case ColliderGeometry::Kind::Box: {
            // The raised extents also set the margin: a wall with half thickness 0.05 gets 0.2 *
            // 0.05 = 0.01, and from 0.2 upwards the cap of 0.04 holds.
            const Vec3 he = glm::max(g.halfExtents, Vec3(kMin));
            auto box = std::make_unique<btBoxShape>(toBt(he));
            // Bullet shrinks a box by its margin: keep thin walls from turning inside out.
            box->setMargin(std::min(0.04f, 0.2f * std::min({he.x, he.y, he.z})));
            return box;
        }
        case ColliderGeometry::Kind::Sphere:
            return std::make_unique<btSphereShape>(std::max(g.radius, kMin));
        case ColliderGeometry::Kind::Capsule:
            // Bullet wants the distance between the two cap centres, so halfHeight covers just the
            // straight part: radius 0.5 with halfHeight 0.5 passes 1.0 and stands 2.0 tall.
            return std::make_unique<btCapsuleShape>(std::max(g.radius, kMin), 2 * g.halfHeight);
    }
    // Reached only by a kind without a case above. Callers use the result without a null test, so
    // a new kind needs its own case.
    return nullptr;
}

bool near(const Vec3& a, const Vec3& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(1e-6f)));
}
// Component by component, as q and -q are the same turn: a dot product of unit
// floats sits at 1 within rounding, so "dot > 1 - e" never held and every body
// woke each step, never sleeping.
bool near(const Quat& a, const Quat& b) {
    // d vanishes when the two quaternions are equal, s when one is the negative of the other;
    // either one counts as the same rotation.
    const glm::vec4 d(a.w - b.w, a.x - b.x, a.y - b.y, a.z - b.z),
        s(a.w + b.w, a.x + b.x, a.y + b.y, a.z + b.z);
    return glm::all(glm::lessThanEqual(glm::abs(d), glm::vec4(1e-6f))) ||
           glm::all(glm::lessThanEqual(glm::abs(s), glm::vec4(1e-6f)));
}

// Bullet scales velocity by (1 - damping)^dt, so this form turns into exp(-drag * dt) whatever the
// step length. Drag 1 gives about 0.632, which leaves 98% of the speed after a 0.02 s step;
// negative drag counts as none.
float damping(float drag) { return std::clamp(1.0f - std::exp(-std::max(drag, 0.0f)), 0.0f, 1.0f); }

// Removes every equal entry and keeps the order of the rest; a value that is not in the list
// leaves it as it was.
template <class T>
void eraseValue(std::vector<T>& v, const T& x) {
    v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

}  // namespace

// The Bullet world keeps the plain pointers it is given here, so the configuration, dispatcher,
// broadphase and solver have to outlive it.
PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine),
      config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<detail::DynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                     solver_.get(), config_.get())) {
    world_->setGravity(toBt(gravity_));
    // Moving bounds are kept a half size ahead in the way they go: a capsule walking
    // along is re-sorted into the broadphase tree every few steps, not at every one.
    broadphase_->setVelocityPrediction(1.0f);
    // Static objects are re-bounded only when they move (see moveOwnObject).
    world_->setForceUpdateAllAabbs(false);
    dispatcher_->setNearCallback(&PhysicsWorld::nearPair);
}

// Bullet calls this for each overlapping broadphase pair during the step. Pairs without a trigger
// take the normal contact path; a pair with one makes no contact points and is tested shape
// against shape, with hits gathered for fixedStep to pass on.
void PhysicsWorld::nearPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                            const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    constexpr int kTrigger = btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (!(o0->getCollisionFlags() & kTrigger) && !(o1->getCollisionFlags() & kTrigger)) {
        btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
        return;
    }
    // The colliders behind each side: its own record, or a body's compound children.
    auto members = [](const btCollisionObject* o, ColliderProxy* const*& begin,
                      ColliderProxy* const*& end, ColliderProxy*& single) {
        // An object with neither tag leaves an empty range, so the loops below skip it.
        begin = end = nullptr;
        if (o->getUserIndex() == detail::kColliderTag) {
            single = static_cast<ColliderProxy*>(o->getUserPointer());
            // The range points at the caller's variable, not at a local, so it stays valid after
            // the lambda returns.
            begin = &single;
            end = begin + 1;
        } else if (o->getUserIndex() == detail::kBodyTag) {
            const auto& m = static_cast<BodyProxy*>(o->getUserPointer())->members;
            begin = m.data();
            end = begin + m.size();
        }
    };
    ColliderProxy *single0 = nullptr, *single1 = nullptr;
    ColliderProxy *const *b0, *const *e0, *const *b1, *const *e1;
    members(o0, b0, e0, single0);
    members(o1, b1, e1, single1);
    // Touches are recorded per collider, not per Bullet object: a trigger reaching two members of
    // one body adds two entries. The callback has no world of its own, so it finds the list
    // through the collider.
    for (auto i = b0; i != e0; ++i)
        for (auto j = b1; j != e1; ++j)
            if ((*i)->trigger || (*j)->trigger)
                if (shapesTouch((*i)->geometry, (*j)->geometry))
                    (*i)->collider->world_->touchingTriggers_.push_back({*i, *j});
}

// Joints go first because their constraints refer to the bodies. The components may live on, so
// their pointers back to the proxy and the world are cleared.
PhysicsWorld::~PhysicsWorld() {
    for (auto& j : joints_) {
        releaseJoint(*j);
        j->joint->proxy_ = nullptr;
        j->joint->world_ = nullptr;
    }
    for (auto& b : bodies_) {
        removeBodyFromWorld(*b);
        b->rigidbody->proxy_ = nullptr;
        b->rigidbody->world_ = nullptr;
    }
    for (auto& p : colliders_) {
        // Compound members have no object of their own and left with their body above.
        if (p->object) world_->removeCollisionObject(p->object.get());
        p->collider->proxy_ = nullptr;
        p->collider->world_ = nullptr;
    }
}

// ---- registration ----

void PhysicsWorld::addCollider(Collider& c) {
    if (c.proxy_) return;
    // Each proxy is allocated separately, so the raw pointers held by components, bodies and lists
    // survive growth of the vector.
    auto owned = std::make_unique<ColliderProxy>();
    ColliderProxy& p = *owned;
    p.collider = &c;
    p.controller = dynamic_cast<CharacterController*>(&c);
    p.transform = &c.transform();
    p.geometry = geometryNow(p);
    p.layer = c.gameObject().layer;
    p.tag = c.gameObject().tag;
    p.shape = makeShape(p.geometry);
    c.proxy_ = &p;
    c.world_ = this;
    colliders_.push_back(std::move(owned));
    // Settings may still change between registration and the next sync; this list lets flushFresh
    // catch up on new colliders alone.
    fresh_.push_back(&p);
    // Needs the geometry and shape set above, and decides p.trigger, which refreshRecord copies
    // below.
    place(p);
    // records_ and queryBoxes_ run in parallel: p.record is the index into both, so they must grow
    // and shrink together.
    p.record = records_.size();
    records_.emplace_back();
    queryBoxes_.emplace_back();
    refreshRecord(p);
    ++recordEpoch_;
    if (p.staticSolid()) ++staticVersion_;
}

void PhysicsWorld::removeCollider(Collider& c) {
    ColliderProxy* p = c.proxy_;
    if (!p) return;
    // Done while p is still alive, since staleRecords_ may hold it, and so that the record moved
    // into the gap below is up to date.
    flushRecords();
    ++recordEpoch_;
    contacts_.forget(c);
    eraseValue(fresh_, p);
    if (p->boundsStale) eraseValue(staleBounds_, p);
    if (p->staticSolid()) ++staticVersion_;
    unplace(*p);
    // The last record fills the gap, which keeps both arrays dense. With five records, removing
    // number 1 moves number 4 there and its proxy is told its new index.
    if (p->record + 1 != records_.size()) {
        records_[p->record] = records_.back();
        queryBoxes_[p->record] = queryBoxes_.back();
        records_[p->record].collider->proxy_->record = p->record;
    }
    records_.pop_back();
    queryBoxes_.pop_back();
    c.proxy_ = nullptr;
    c.world_ = nullptr;
    // Destroys the proxy, so it comes after every list and index has let go of p.
    std::erase_if(colliders_, [p](const auto& x) { return x.get() == p; });
}

void PhysicsWorld::addBody(Rigidbody& rb) {
    if (rb.proxy_) return;
    auto owned = std::make_unique<BodyProxy>();
    BodyProxy& b = *owned;
    b.rigidbody = &rb;
    b.position = rb.transform().position();
    b.rotation = rb.transform().rotation();
    b.compound = std::make_unique<btCompoundShape>();
    // There is no motion state: syncBody pushes poses in and writeBack reads them out. The mass
    // floor keeps a body of mass 0 from being taken as static by Bullet.
    btRigidBody::btRigidBodyConstructionInfo info(std::max(rb.mass, 1e-4f), nullptr,
                                                  b.compound.get());
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setWorldTransform(toBt(b.position, b.rotation));
    b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
    b.body->setUserPointer(&b);
    b.body->setUserIndex(detail::kBodyTag);
    rb.proxy_ = &b;
    rb.world_ = this;
    bodies_.push_back(std::move(owned));
    rebuildCompound(b);
    // Set after rebuildCompound, because applySettings has by then filled in the factors that
    // cancel motion on frozen axes.
    b.body->setLinearVelocity(toBt(rb.velocity_) * b.body->getLinearFactor());
    b.body->setAngularVelocity(toBt(rb.angularVelocity_) * b.body->getAngularFactor());
    // Colliders on or below this object may now belong to the new body. bodyFor finds it only once
    // rb.proxy_ is set, and the velocities just given survive the rebuilds this causes.
    replaceSubtree(rb.transform());
}

void PhysicsWorld::removeBody(Rigidbody& rb) {
    BodyProxy* b = rb.proxy_;
    if (!b) return;
    // Constraints refer to the btRigidBody, so they go before it does. The joint proxies stay, and
    // syncJoint can build them again.
    for (auto& j : joints_)
        if (j->bodyA == b || j->bodyB == b) releaseJoint(*j);
    // Kept on the component, where addBody picks them up if the body is registered again.
    rb.velocity_ = toVec3(b->body->getLinearVelocity());
    rb.angularVelocity_ = toVec3(b->body->getAngularVelocity());
    removeBodyFromWorld(*b);
    // A copy, because the body's own lists are destroyed with it before the colliders are placed
    // again.
    std::vector<ColliderProxy*> attached = b->members;
    attached.insert(attached.end(), b->riders.begin(), b->riders.end());
    // Detached by hand rather than through unplace, which would rebuild the dying compound once
    // per member.
    for (ColliderProxy* p : attached) {
        if (p->object) {
            world_->removeCollisionObject(p->object.get());
            p->object.reset();
        }
        p->body = nullptr;
        p->childIndex = -1;
    }
    rb.proxy_ = nullptr;
    rb.world_ = nullptr;
    std::erase_if(bodies_, [b](const auto& x) { return x.get() == b; });
    for (ColliderProxy* p : attached) {
        // With rb.proxy_ cleared, bodyFor passes this body over: the collider joins one further up
        // or stands alone.
        place(*p);
        if (p->staticSolid()) ++staticVersion_;
    }
}

// Only registers the joint. The constraint is built by syncJoint at the next sync, so the bodies
// may be registered in either order before then.
void PhysicsWorld::addJoint(HingeJoint& h) {
    if (h.proxy_) return;
    auto owned = std::make_unique<JointProxy>();
    owned->joint = &h;
    h.proxy_ = owned.get();
    h.world_ = this;
    joints_.push_back(std::move(owned));
}

void PhysicsWorld::removeJoint(HingeJoint& h) {
    JointProxy* j = h.proxy_;
    if (!j) return;
    releaseJoint(*j);
    h.proxy_ = nullptr;
    h.world_ = nullptr;
    std::erase_if(joints_, [j](const auto& x) { return x.get() == j; });
}

// The order of components does not matter: a body removed before its collider places that collider
// anew, and the collider's own turn then takes it out.
void PhysicsWorld::objectDestroying(GameObject& object) {
    for (const auto& c : object.components()) {
        if (auto* joint = dynamic_cast<HingeJoint*>(c.get())) removeJoint(*joint);
        if (auto* body = dynamic_cast<Rigidbody*>(c.get())) removeBody(*body);
        if (auto* collider = dynamic_cast<Collider*>(c.get())) removeCollider(*collider);
    }
}

// ---- placement: own Bullet object, compound child of a body, or trigger riding a body ----

BodyProxy* PhysicsWorld::bodyFor(const Collider& c) const {
    // The search starts at the collider's own object and the nearest registered body wins; a
    // Rigidbody without a proxy is passed over.
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody>(); rb && rb->proxy_)
            return rb->proxy_;
    return nullptr;
}

// Expects p to be unplaced, with its geometry and shape current.
void PhysicsWorld::place(ColliderProxy& p) {
    // A character controller is neither a trigger nor part of a body, whatever its settings or
    // parents say.
    p.trigger = p.collider->isTrigger && !p.controller;
    p.body = p.controller ? nullptr : bodyFor(*p.collider);
    if (p.body && !p.trigger) {
        p.body->members.push_back(&p);
        rebuildCompound(*p.body);
        return;
    }
    // A trigger stays out of the compound, which would make it solid and add to the inertia; it
    // keeps its own object, and writeBack moves it along with the body.
    if (p.body) p.body->riders.push_back(&p);
    auto object = std::make_unique<btCollisionObject>();
    object->setCollisionShape(p.shape.get());
    object->setWorldTransform(toBt(p.geometry.position, p.geometry.rotation));
    const bool moving = p.controller || p.body;
    int flags =
        moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // This flag is what sends the pair down the trigger path in nearPair.
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    object->setCollisionFlags(flags);
    // Sleeping statics skip the per-step bounds refresh; they still meet anything awake.
    object->forceActivationState(moving ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    object->setUserPointer(&p);
    object->setUserIndex(detail::kColliderTag);
    const int group = physicsGroupOf(p);
    world_->addCollisionObject(object.get(), group, physicsMaskOf(group));
    p.object = std::move(object);
    fileForSweeps(p);
}

void PhysicsWorld::fileForSweeps(ColliderProxy& p) {
    if (!p.object) {
        sweepGrid_.remove(p.sweepSlot);
        return;
    }
    sweepGrid_.place(p.sweepSlot, &p, p.transform, p.geometry, p.trigger);
}

// Leaves geometry and shape alone, so place can follow straight away.
void PhysicsWorld::unplace(ColliderProxy& p) {
    sweepGrid_.remove(p.sweepSlot);
    if (p.object) {
        world_->removeCollisionObject(p.object.get());
        p.object.reset();
    }
    if (BodyProxy* b = p.body) {
        p.body = nullptr;
        eraseValue(b->riders, &p);
        // Only a member changes the body's shape; a rider leaves without a rebuild.
        if (std::find(b->members.begin(), b->members.end(), &p) != b->members.end()) {
            eraseValue(b->members, &p);
            p.childIndex = -1;
            rebuildCompound(*b);
        }
    }
}

void PhysicsWorld::replaceSubtree(const Transform& root) {
    for (auto& p : colliders_) {
        if (!p->collider->transform().IsChildOf(root)) continue;
        const bool wasStatic = p->staticSolid();
        unplace(*p);
        place(*p);
        // Placing does not move geometry, so the static set differs only when the collider changes
        // sides.
        if (wasStatic != p->staticSolid()) ++staticVersion_;
    }
}

// Builds a fresh compound from the members. The body is out of the world meanwhile, and
// applySettings puts it back with inertia for the new shape.
void PhysicsWorld::rebuildCompound(BodyProxy& b) {
    removeBodyFromWorld(b);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.members.size()));
    // Members hold world poses while a compound wants them relative to the body: unrotated, a body
    // at x = 10 and a collider at x = 12 give a child at x = 2.
    const btTransform inverse = toBt(b.position, b.rotation).inverse();
    for (std::size_t i = 0; i < b.members.size(); ++i) {
        ColliderProxy* m = b.members[i];
        m->childIndex = static_cast<int>(i);
        compound->addChildShape(inverse * toBt(m->geometry.position, m->geometry.rotation),
                                m->shape.get());
    }
    // The body must point at the new compound before the assignment below frees the old one.
    b.body->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    applySettings(b);
}

void PhysicsWorld::applySettings(BodyProxy& b) {
    using namespace RigidbodyConstraints;
    const Rigidbody& rb = *b.rigidbody;
    // Bullet files a body by group and by static or moving when it is added, so changes are made
    // outside the world and the body is added again.
    removeBodyFromWorld(b);
    btRigidBody& body = *b.body;
    const float mass = std::max(rb.mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    if (!rb.isKinematic) {
        // Without members there is no shape to take inertia from, so a stand-alone value is used:
        // mass 10 gives 1 on each axis.
        if (b.members.empty())
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
        else
            b.compound->calculateLocalInertia(mass, inertia);
    }
    body.setMassProps(rb.isKinematic ? 0 : mass, inertia);
    // setMassProps marks a body of zero mass as static; that mark is cleared so a kinematic body
    // carries the kinematic flag alone.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (rb.isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    body.updateInertiaTensor();
    const bool gravity = rb.useGravity && !rb.isKinematic;
    // Without this flag Bullet would hand the world's gravity to the body whenever it is added or
    // the world's gravity is set.
    body.setFlags(gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                          : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setDamping(damping(rb.drag), damping(rb.angularDrag));
    const int c = rb.constraints;
    const btVector3 linear((c & FreezePositionX) ? 0 : 1, (c & FreezePositionY) ? 0 : 1,
                           (c & FreezePositionZ) ? 0 : 1);
    const btVector3 angular((c & FreezeRotationX) ? 0 : 1, (c & FreezeRotationY) ? 0 : 1,
                            (c & FreezeRotationZ) ? 0 : 1);
    body.setLinearFactor(linear);
    body.setAngularFactor(angular);
    // The factors scale forces and impulses, not speed already present, which would coast on.
    // Freezing Y turns (3, 2, 0) into (3, 0, 0) here.
    body.setLinearVelocity(rb.isKinematic ? btVector3(0, 0, 0) : body.getLinearVelocity() * linear);
    body.setAngularVelocity(rb.isKinematic ? btVector3(0, 0, 0)
                                           : body.getAngularVelocity() * angular);
    body.forceActivationState(rb.isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body.setDeactivationTime(0);
    // These copies are what syncBody compares. The raw mass is stored, not the raised one, or a
    // mass of 0 would look changed at every sync.
    b.mass = rb.mass;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.constraints = rb.constraints;
    b.kinematic = rb.isKinematic;
    b.gravity = rb.useGravity;
    b.applied = true;
    addBodyToWorld(b);
    // Set after the body is added, since adding may assign gravity. The explicit zero clears what
    // a body had before its gravity was switched off.
    body.setGravity(gravity ? toBt(gravity_) : btVector3(0, 0, 0));
}

void PhysicsWorld::addBodyToWorld(BodyProxy& b) {
    if (b.inWorld) return;
    // Reads the proxy's copy of the kinematic setting, so applySettings stores that before calling
    // here.
    const int group = b.kinematic ? kGroupKinematic : kGroupDynamic;
    world_->addRigidBody(b.body.get(), group, physicsMaskOf(group));
    bodyBoxesStale_ = true;
    b.inWorld = true;
}

void PhysicsWorld::removeBodyFromWorld(BodyProxy& b) {
    if (!b.inWorld) return;
    world_->removeRigidBody(b.body.get());
    bodyBoxesStale_ = true;
    b.inWorld = false;
}

// ---- stepping ----

void PhysicsWorld::setGravity(const Vec3& g) {
    gravity_ = g;
    world_->setGravity(toBt(g));
    // Bullet's own setGravity reaches active bodies only; this loop gives sleeping ones the new
    // value too, without waking them.
    for (auto& b : bodies_)
        if (b->gravity && !b->kinematic) b->body->setGravity(toBt(g));
}

void PhysicsWorld::flushFresh() {
    if (fresh_.empty()) return;
    const std::vector<ColliderProxy*> fresh = std::move(fresh_);
    fresh_.clear();
    for (ColliderProxy* p : fresh) syncCollider(*p);
}

void PhysicsWorld::syncTransforms() {
    fresh_.clear();
    // Bodies go first because compound members are measured against the body's pose, and joints
    // last because they read the poses of both bodies. Every collider is visited, so the fresh
    // list is not needed.
    for (auto& b : bodies_) syncBody(*b);
    for (auto& p : colliders_) syncCollider(*p);
    for (auto& j : joints_) syncJoint(*j);
}

void PhysicsWorld::fixedStep(float dt) {
    syncTransforms();
    // Taken after the sync and before the solver changes it.
    for (auto& b : bodies_) b->stepStartVelocity = toVec3(b->body->getLinearVelocity());
    // nearPair refills this list during the step below.
    touchingTriggers_.clear();
    // Zero substeps makes Bullet advance once by exactly dt, without splitting or interpolating.
    world_->stepSimulation(dt, 0);
    // The step has bounded these objects anew, so the marks are dropped without further work.
    for (ColliderProxy* p : staleBounds_) p->boundsStale = false;
    staleBounds_.clear();
    bodyBoxesStale_ = true;
    // Poses are written before contacts are delivered, so whoever receives them finds transforms
    // from after the step.
    for (auto& b : bodies_) writeBack(*b);
    contacts_.collect(*dispatcher_, touchingTriggers_);
    contacts_.deliver();
}

void PhysicsWorld::syncBody(BodyProxy& b) {
    const Rigidbody& rb = *b.rigidbody;
    if (!b.applied || b.mass != rb.mass || b.drag != rb.drag || b.angularDrag != rb.angularDrag ||
        b.constraints != rb.constraints || b.kinematic != rb.isKinematic ||
        b.gravity != rb.useGravity)
        applySettings(b);
    Transform& t = b.rigidbody->transform();
    // A requested move goes through the transform and is then cleared, so it counts once and takes
    // the same path as a direct change.
    if (b.movePosition) t.setPosition(*b.movePosition);
    if (b.moveRotation) t.setRotation(*b.moveRotation);
    b.movePosition.reset();
    b.moveRotation.reset();
    const Vec3 position = t.position();
    const Quat rotation = t.rotation();
    // Compared with the pose last exchanged with Bullet, so the simulation's own movement is not
    // taken for a change from outside.
    if (near(position, b.position) && near(rotation, b.rotation)) return;
    const btTransform pose = toBt(position, rotation);
    b.body->setWorldTransform(pose);
    // For a dynamic body both poses jump together and it is woken. A kinematic body keeps its old
    // interpolation pose, from which Bullet works out the velocity that pushes others.
    if (!b.kinematic) {
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
    }
    if (b.inWorld) world_->updateSingleAabb(b.body.get());
    bodyBoxesStale_ = true;
    b.position = position;
    b.rotation = rotation;
}

void PhysicsWorld::flushRecords() {
    for (ColliderProxy* p : staleRecords_) {
        p->recordStale = false;
        refreshRecord(*p);
    }
    staleRecords_.clear();
}

void PhysicsWorld::refreshRecord(const ColliderProxy& p) {
    QueryRecord& r = records_[p.record];
    const Bounds b = p.geometry.bounds();
    r.boundsMin = b.min();
    r.boundsMax = b.max();
    r.geometry = p.geometry;
    r.layer = p.layer;
    r.trigger = p.trigger;
    r.collider = p.collider;
    QueryBox& q = queryBoxes_[p.record];
    // An unturned box equals its own bounds, so a box test alone settles it. Other shapes store
    // their bounds, which can only rule a hit out.
    q.exact = p.geometry.kind == ColliderGeometry::Kind::Box && p.geometry.rotation.w == 1.0f;
    q.centre = q.exact ? p.geometry.position : (r.boundsMin + r.boundsMax) * 0.5f;
    q.half = q.exact ? p.geometry.halfExtents : (r.boundsMax - r.boundsMin) * 0.5f;
    // Layer 3 gives bit 8. A layer outside 0 to 31 gives no bit, so it matches no mask and the
    // shift stays defined.
    q.layerBit = p.layer >= 0 && p.layer < 32 ? 1u << p.layer : 0u;
    q.trigger = p.trigger;
}

// Does not store the result. The caller must put a changed geometry into p.geometry, because the
// version and settings saved here make syncCollider treat the collider as current.
ColliderGeometry PhysicsWorld::geometryNow(ColliderProxy& p) {
    const Transform& t = *p.transform;
    // The world pose is read again only when the transform or one above it changed;
    // the shape's own settings are read every time.
    if (!p.poseRead || t.poseVersion() != p.poseVersion) {
        p.posePosition = t.position();
        p.poseRotation = t.rotation();
        p.poseScale = t.lossyScale();
        p.poseVersion = t.poseVersion();
        p.poseRead = true;
    }
    p.settings = p.collider->shapeSettings();
    return p.collider->computeGeometry(p.posePosition, p.poseRotation, p.poseScale);
}

void PhysicsWorld::syncCollider(ColliderProxy& p) {
    Collider& c = *p.collider;
    const GameObject& object = c.gameObject();
    if (object.layer != p.layer) {
        p.layer = object.layer;
        refreshRecord(p);
    }
    if (object.tag != p.tag) {
        p.tag = object.tag;
        // The record holds no tag, so there is nothing to refresh, only the epoch to raise.
        ++recordEpoch_;
    }
    // Most colliders stand still with the settings they had: the shape they had stays.
    const bool current = p.poseRead && p.transform->poseVersion() == p.poseVersion &&
                         c.shapeSettings() == p.settings;
    const bool trigger = c.isTrigger && !p.controller;
    if (current && trigger == p.trigger) return;
    const ColliderGeometry g = current ? p.geometry : geometryNow(p);
    // Changing the trigger state may swap a compound child for an object of its own or back, so
    // the collider is taken out and placed anew.
    if (trigger != p.trigger) {
        const bool wasStatic = p.staticSolid();
        unplace(p);
        if (!g.sameShape(p.geometry)) p.shape = makeShape(g);
        p.geometry = g;
        place(p);
        refreshRecord(p);
        if (wasStatic || p.staticSolid()) ++staticVersion_;
        return;
    }
    // The pose version can rise without a difference in the resulting geometry.
    if (g == p.geometry) return;
    if (p.object) {
        moveOwnObject(p, g);
        return;
    }
    // A compound child: only a change relative to its body needs the compound redone.
    BodyProxy& b = *p.body;
    const bool reshaped = !g.sameShape(p.geometry);
    if (reshaped) p.shape = makeShape(g);
    p.geometry = g;
    // The record holds world poses, so it is rewritten even when the child keeps its place within
    // the body.
    refreshRecord(p);
    // If body and child both move by 5, from 10 and 12 to 15 and 17, the offset stays 2 and the
    // compound is left alone. This relies on syncBody having run first.
    const btTransform local = toBt(b.position, b.rotation).inverse() * toBt(g.position, g.rotation);
    const btTransform& old = b.compound->getChildTransform(p.childIndex);
    const bool moved = (local.getOrigin() - old.getOrigin()).length2() > 1e-10f ||
                       std::abs(local.getRotation().dot(old.getRotation())) < 1.0f - 1e-9f;
    if (reshaped)
        rebuildCompound(b);
    else if (moved) {
        // The last argument recomputes the compound's local bounds, which updateSingleAabb reads
        // next.
        b.compound->updateChildTransform(p.childIndex, local, true);
        if (b.inWorld)
            world_->updateSingleAabb(b.body.get());  // queries read the broadphase's bounds
        bodyBoxesStale_ = true;
    }
}

void PhysicsWorld::moveOwnObject(ColliderProxy& p, const ColliderGeometry& g) {
    btCollisionObject& object = *p.object;
    // A new shape goes in with the object outside the world, so pairs cached for the old one are
    // dropped; adding it again also computes fresh bounds.
    if (!g.sameShape(p.geometry)) {
        world_->removeCollisionObject(&object);
        p.shape = makeShape(g);
        object.setCollisionShape(p.shape.get());
        object.setWorldTransform(toBt(g.position, g.rotation));
        const int group = physicsGroupOf(p);
        world_->addCollisionObject(&object, group, physicsMaskOf(group));
    } else {
        object.setWorldTransform(toBt(g.position, g.rotation));
        // A movement capsule never sleeps, so the step bounds it anew anyway; till
        // then only a query through the broadphase needs its bounds.
        if (p.controller)
            markBoundsStale(p);
        else
            world_->updateSingleAabb(&object);
    }
    p.geometry = g;
    // Only the sphere overlaps read the records: a capsule moved many times between
    // them has its record written once.
    if (!p.recordStale) {
        p.recordStale = true;
        staleRecords_.push_back(&p);
    }
    // The grid files by p.geometry, so this follows the assignment above.
    fileForSweeps(p);
    if (p.staticSolid()) ++staticVersion_;
}

void PhysicsWorld::markBoundsStale(ColliderProxy& p) {
    // The flag keeps each proxy in the list once, however often it moves.
    if (p.boundsStale) return;
    p.boundsStale = true;
    staleBounds_.push_back(&p);
}

void PhysicsWorld::flushBounds() {
    for (ColliderProxy* p : staleBounds_) {
        p->boundsStale = false;
        if (p->object) world_->updateSingleAabb(p->object.get());
    }
    staleBounds_.clear();
}

void PhysicsWorld::writeBack(BodyProxy& b) {
    // Sleeping bodies have not moved, and a kinematic body takes its pose from the transform, not
    // the other way round.
    if (b.kinematic || !b.body->isActive()) return;
    const btTransform& pose = b.body->getWorldTransform();
    const Vec3 position = toVec3(pose.getOrigin());
    const Quat rotation = toQuat(pose.getRotation());
    Transform& t = b.rigidbody->transform();
    t.setPosition(position);
    t.setRotation(rotation);
    // Read back rather than copied, as passing through a parent's local space can round the
    // values. Storing what the transform now returns keeps the next syncBody from seeing a change
    // and waking the body.
    b.position = t.position();
    b.rotation = t.rotation();
    // Bullet computes bounds before it moves bodies in a step, so they still belong to the earlier
    // pose.
    world_->updateSingleAabb(b.body.get());
    bodyBoxesStale_ = true;
    // Members keep their place in the compound, so only their world geometry and records follow;
    // riders have their own objects and must be moved.
    for (ColliderProxy* m : b.members) {
        m->geometry = geometryNow(*m);
        refreshRecord(*m);
    }
    for (ColliderProxy* r : b.riders) {
        const ColliderGeometry g = geometryNow(*r);
        if (!(g == r->geometry)) moveOwnObject(*r, g);
    }
}

// Lets a controller's move reach the grid between steps, while its bounds and record are only
// marked stale. A move that leaves the geometry equal costs nothing more.
void PhysicsWorld::controllerMoved(CharacterController& controller) {
    ColliderProxy* p = controller.proxy();
    if (!p || !p->object) return;
    const ColliderGeometry g = geometryNow(*p);
    if (!(g == p->geometry)) moveOwnObject(*p, g);
}

// ---- joints ----

void PhysicsWorld::releaseJoint(JointProxy& j) {
    if (!j.constraint) return;
    // The world holds a plain pointer to the constraint, so it is taken out before being freed.
    world_->removeConstraint(j.constraint.get());
    j.constraint.reset();
    j.bodyA = j.bodyB = nullptr;
}

void PhysicsWorld::syncJoint(JointProxy& j) {
    HingeJoint& h = *j.joint;
    Rigidbody* own = h.gameObject().GetComponent<Rigidbody>();
    BodyProxy* a = own ? own->proxy_ : nullptr;
    Rigidbody* connected = h.connectedBody.get();
    BodyProxy* b = connected ? connected->proxy_ : nullptr;
    // A missing connected body is fine and hinges to the world; a missing own body, or the same
    // body on both sides, is not. The warned flag limits a joint to one message.
    if (!a || a == b) {
        releaseJoint(j);
        if (!j.warned)
            Log::write("HingeJoint on " + h.gameObject().name + " needs a Rigidbody on its object");
        j.warned = true;
        return;
    }
    if (!j.constraint || j.bodyA != a || j.bodyB != b || j.anchor != h.anchor || j.axis != h.axis) {
        releaseJoint(j);
        Vec3 axis = h.axis;
        if (glm::length(axis) < 1e-6f) {
            if (!j.warned)
                Log::write("HingeJoint on " + h.gameObject().name + " has no axis; using x");
            j.warned = true;
            axis = vmath::kRight;
        }
        // Bullet bodies carry no scale, so it goes into the pivot: anchor (0, 1, 0) under scale
        // (1, 2, 1) becomes (0, 2, 0).
        const btVector3 pivotA = toBt(h.anchor * h.transform().lossyScale());
        const btVector3 axisA = toBt(glm::normalize(axis));
        if (b) {
            const btTransform& ta = a->body->getWorldTransform();
            const btTransform& tb = b->body->getWorldTransform();
            // Expresses A's pivot in B's space, so the present pose already satisfies the joint.
            // Unrotated, with A at x = 0, pivot 1 and B at x = 3, this gives -2.
            const btVector3 pivotB = tb.inverse() * (ta * pivotA);
            const btVector3 axisB = tb.getBasis().transpose() * (ta.getBasis() * axisA);
            j.constraint = std::make_unique<btHingeConstraint>(*a->body, *b->body, pivotA, pivotB,
                                                               axisA, axisB);
        } else {
            j.constraint = std::make_unique<btHingeConstraint>(*a->body, pivotA, axisA);
        }
        // The second argument stops the two linked bodies from colliding with each other.
        world_->addConstraint(j.constraint.get(), true);
        j.bodyA = a;
        j.bodyB = b;
        j.anchor = h.anchor;
        // The axis as set is stored, not the fallback, or a zero axis would rebuild the joint at
        // every sync.
        j.axis = h.axis;
        j.useLimits = !h.useLimits;  // forces the limits below
    }
    if (j.useLimits != h.useLimits || j.limitMin != h.limits.min || j.limitMax != h.limits.max) {
        if (h.useLimits)
            j.constraint->setLimit(h.limits.min * vmath::kDeg2Rad, h.limits.max * vmath::kDeg2Rad);
        else
            j.constraint->setLimit(1, -1);  // lower above upper: free
        j.useLimits = h.useLimits;
        j.limitMin = h.limits.min;
        j.limitMax = h.limits.max;
        // A sleeping body would not react to the new limits until something else woke it.
        a->body->activate(true);
    }
}

std::size_t PhysicsWorld::awakeBodyCount() const {
    std::size_t awake = 0;
    // Kinematic bodies are left out, as they are kept from sleeping and would count at all times.
    for (const auto& b : bodies_)
        if (b->inWorld && !b->kinematic && b->body->isActive()) ++awake;
    return awake;
}

std::vector<ColliderGeometry> PhysicsWorld::staticSolidGeometry() {
    // Brings newly added colliders up to date first; the others are returned as the last sync or
    // move left them.
    flushFresh();
    std::vector<ColliderGeometry> out;
    for (const auto& p : colliders_)
        if (p->staticSolid()) out.push_back(p->geometry);
    return out;
}

}  // namespace vh
