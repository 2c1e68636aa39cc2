// The queries of PhysicsWorld: Bullet's broadphase finds the candidates, the
// exact shape tests of ColliderGeometry decide.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"

namespace vh {

using detail::BodyProxy;
using detail::ColliderProxy;

namespace {

// Longest ray we trace: far beyond any level, short enough for float bounds.
constexpr float kMaxRayLength = 1e5f;

bool accepts(const ColliderProxy& p, std::uint32_t layerMask, bool hitTriggers) {
    if (p.trigger && !hitTriggers) return false;
    return p.layer >= 0 && p.layer < 32 && (layerMask & (1u << p.layer)) != 0;
}

// Calls f for every collider record behind a broadphase proxy.
template <class F>
void forEachCollider(const btBroadphaseProxy* proxy, F&& f) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object->getUserIndex() == detail::kColliderTag) {
        f(*static_cast<ColliderProxy*>(object->getUserPointer()));
    } else if (object->getUserIndex() == detail::kBodyTag) {
        for (ColliderProxy* m : static_cast<BodyProxy*>(object->getUserPointer())->members) f(*m);
    }
}

template <class F>
struct RayVisitor : btBroadphaseRayCallback {
    F f;
    RayVisitor(const btVector3& from, const btVector3& to, F fn) : f(fn) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
    }
    bool process(const btBroadphaseProxy* proxy) override {
        forEachCollider(proxy, f);
        return true;
    }
};

}  // namespace

bool PhysicsWorld::raycast(const Vec3& origin, const Vec3& direction, float maxDistance,
                           std::uint32_t layerMask, bool hitTriggers, RaycastHit& hit) {
    flushFresh();
    const float len = glm::length(direction);
    if (!(len > 1e-9f) || !std::isfinite(len) || !(maxDistance >= 0)) return false;
    const Vec3 dir = direction / len;
    float best = std::min(maxDistance, kMaxRayLength);
    const ColliderProxy* found = nullptr;
    Vec3 foundNormal(0);
    auto visit = [&](const ColliderProxy& p) {
        if (!accepts(p, layerMask, hitTriggers)) return;
        float t;
        Vec3 n;
        if (p.geometry.raycast(origin, dir, best, t, n) && (!found || t < best)) {
            best = t;
            found = &p;
            foundNormal = n;
        }
    };
    RayVisitor<decltype(visit)&> cb(toBt(origin), toBt(origin + dir * best), visit);
    broadphase_->rayTest(toBt(origin), toBt(origin + dir * best), cb);
    if (!found) return false;
    hit.point = origin + dir * best;
    hit.normal = foundNormal;
    hit.distance = best;
    hit.collider = found->collider;
    return true;
}

void PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                              std::uint32_t layerMask, bool hitTriggers, std::vector<RaycastHit>& out) {
    flushFresh();
    out.clear();
    const float len = glm::length(direction);
    if (!(len > 1e-9f) || !std::isfinite(len) || !(maxDistance >= 0)) return;
    const Vec3 dir = direction / len;
    const float reach = std::min(maxDistance, kMaxRayLength);
    auto visit = [&](const ColliderProxy& p) {
        if (!accepts(p, layerMask, hitTriggers)) return;
        float t;
        Vec3 n;
        if (!p.geometry.raycast(origin, dir, reach, t, n)) return;
        RaycastHit h;
        h.point = origin + dir * t;
        h.normal = n;
        h.distance = t;
        h.collider = p.collider;
        out.push_back(std::move(h));
    };
    RayVisitor<decltype(visit)&> cb(toBt(origin), toBt(origin + dir * reach), visit);
    broadphase_->rayTest(toBt(origin), toBt(origin + dir * reach), cb);
    std::sort(out.begin(), out.end(), [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

void PhysicsWorld::overlapSphere(const Vec3& center, float radius, std::uint32_t layerMask, bool hitTriggers,
                                 std::vector<Collider*>& out) {
    flushFresh();
    out.clear();
    if (!(radius >= 0) || !std::isfinite(radius) || !std::isfinite(center.x + center.y + center.z)) return;
    // An unturned box gets the same sum as ColliderGeometry::touchesSphere, so the
    // answer is exact; other shapes pass their bounds with room to spare.
    const float exactReach = radius + ColliderGeometry::kTouchSlack, looseReach = radius + 1e-3f;
    const float exactReach2 = exactReach * exactReach, looseReach2 = looseReach * looseReach;
    candidates_.resize(queryBoxes_.size());
    std::uint32_t* next = candidates_.data();
    const std::uint32_t count = static_cast<std::uint32_t>(queryBoxes_.size());
    for (std::uint32_t i = 0; i < count; ++i) {
        // Half the records touch a big sphere: a branch here would be guessed wrong
        // half the time, so every record is written and kept only when it passes.
        const QueryBox& q = queryBoxes_[i];
        const Vec3 local = center - q.centre;
        const Vec3 d = local - glm::clamp(local, -q.half, q.half);
        const bool near = glm::dot(d, d) <= (q.exact ? exactReach2 : looseReach2);
        const bool accepted = (q.layerBit & layerMask) != 0 && (hitTriggers || !q.trigger);
        *next = i;
        next += near & accepted;
    }
    out.reserve(static_cast<std::size_t>(next - candidates_.data()));
    for (const std::uint32_t* c = candidates_.data(); c != next; ++c) {
        const QueryRecord& r = records_[*c];
        if (queryBoxes_[*c].exact || r.geometry.touchesSphere(center, radius)) out.push_back(r.collider);
    }
}

namespace {

struct CapsuleSweep : btCollisionWorld::ClosestConvexResultCallback {
    const btCollisionObject* self;
    const Transform* root;
    btVector3 direction;
    int childIndex = -1;

    CapsuleSweep(const btVector3& from, const btVector3& to, const btCollisionObject* s, const Transform* r)
        : ClosestConvexResultCallback(from, to), self(s), root(r), direction((to - from).normalized()) {}

    bool solidOutsideSelf(const ColliderProxy& p) const {
        return !p.trigger && !p.collider->transform().IsChildOf(*root);
    }
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == self) return false;
        if (object->getUserIndex() == detail::kColliderTag)
            return solidOutsideSelf(*static_cast<const ColliderProxy*>(object->getUserPointer()));
        if (object->getUserIndex() == detail::kBodyTag) {
            const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
            return !body->members.empty() && solidOutsideSelf(*body->members.front());
        }
        return false;
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                               : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        // Touching something it is moving away from or along does not stop it.
        if (n.dot(direction) > -1e-4f) return 1;
        const btScalar f = ClosestConvexResultCallback::addSingleResult(r, true);
        childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        return f;
    }
};

}  // namespace

bool PhysicsWorld::sweepCapsule(const CharacterController& controller, const Vec3& from, const Vec3& to,
                                SweepHit& hit) {
    flushFresh();
    const ColliderProxy* self = controller.proxy();
    if (!self || !self->object || glm::length(to - from) < 1e-7f) return false;
    const btTransform start = toBt(from, self->geometry.rotation), end = toBt(to, self->geometry.rotation);
    CapsuleSweep cb(start.getOrigin(), end.getOrigin(), self->object.get(), &controller.transform());
    world_->convexSweepTest(static_cast<const btConvexShape*>(self->shape.get()), start, end, cb, 0);
    if (!cb.hasHit()) return false;
    const btCollisionObject* object = cb.m_hitCollisionObject;
    const ColliderProxy* p = nullptr;
    if (object->getUserIndex() == detail::kColliderTag) {
        p = static_cast<const ColliderProxy*>(object->getUserPointer());
    } else {
        const auto* body = static_cast<const BodyProxy*>(object->getUserPointer());
        const int i = cb.childIndex >= 0 && cb.childIndex < static_cast<int>(body->members.size()) ? cb.childIndex : 0;
        p = body->members[i];
    }
    hit.collider = p->collider;
    hit.point = toVec3(cb.m_hitPointWorld);
    hit.normal = vmath::normalized(toVec3(cb.m_hitNormalWorld));
    hit.fraction = cb.m_closestHitFraction;
    return true;
}

}  // namespace vh
