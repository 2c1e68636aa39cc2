// The queries of PhysicsWorld: Bullet's broadphase finds the candidates, the
// exact shape tests of ColliderGeometry decide.
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsConvert.h"
#include "engine/physics/PhysicsProxies.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeOverlap.h"

namespace vh {

using detail::BodyProxy;
using detail::ColliderProxy;

namespace {

// Longest ray we trace: far beyond any level, short enough for float bounds.
constexpr float kMaxRayLength = 1e5f;
// Spheres up to this radius find their candidates through the broadphase, larger
// ones scan every record.
constexpr float kSmallSphere = 4;
// Room for rounding between the broadphase's bounds and the records'.
constexpr float kTouchMargin = 1e-3f;

struct Collect : btBroadphaseAabbCallback {
    std::vector<const btCollisionObject*>& out;
    explicit Collect(std::vector<const btCollisionObject*>& o) : out(o) {}
    bool process(const btBroadphaseProxy* proxy) override {
        out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
        return true;
    }
};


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
    const std::uint32_t count = static_cast<std::uint32_t>(queryBoxes_.size());
    auto passes = [&](std::uint32_t i) {
        const QueryBox& q = queryBoxes_[i];
        const Vec3 local = center - q.centre;
        const Vec3 d = local - glm::clamp(local, -q.half, q.half);
        const bool near = glm::dot(d, d) <= (q.exact ? exactReach2 : looseReach2);
        const bool accepted = (q.layerBit & layerMask) != 0 && (hitTriggers || !q.trigger);
        return near & accepted;
    };
    std::uint32_t* next;
    if (radius <= kSmallSphere) {
        // A small sphere meets few colliders: the broadphase names them, and they are
        // tested in record order, as the full scan would meet them.
        overlapObjects_.clear();
        Collect collect(overlapObjects_);
        const Vec3 reach(looseReach + kTouchMargin);
        broadphase_->aabbTest(toBt(center - reach), toBt(center + reach), collect);
        candidates_.clear();
        for (const btCollisionObject* object : overlapObjects_) {
            if (object->getUserIndex() == detail::kColliderTag)
                candidates_.push_back(static_cast<std::uint32_t>(static_cast<const ColliderProxy*>(object->getUserPointer())->record));
            else if (object->getUserIndex() == detail::kBodyTag)
                for (const ColliderProxy* m : static_cast<const BodyProxy*>(object->getUserPointer())->members)
                    candidates_.push_back(static_cast<std::uint32_t>(m->record));
        }
        std::sort(candidates_.begin(), candidates_.end());
        next = candidates_.data();
        for (const std::uint32_t i : candidates_)
            if (passes(i)) *next++ = i;
    } else {
        candidates_.resize(queryBoxes_.size());
        next = candidates_.data();
        for (std::uint32_t i = 0; i < count; ++i) {
            // Half the records touch a big sphere: a branch here would be guessed wrong
            // half the time, so every record is written and kept only when it passes.
            *next = i;
            next += passes(i);
        }
    }
    out.reserve(static_cast<std::size_t>(next - candidates_.data()));
    for (const std::uint32_t* c = candidates_.data(); c != next; ++c) {
        const QueryRecord& r = records_[*c];
        if (queryBoxes_[*c].exact || r.geometry.touchesSphere(center, radius)) out.push_back(r.collider);
    }
}

namespace {

// Within this of touching counts as touching: the sweep stops there.
constexpr float kSweepTolerance = 1e-4f;

// Distance from the capsule's core [a, b] (radius r) to a shape, with the unit
// normal from the shape towards the capsule and the nearest point of the shape.
// Where the core itself is inside the shape, the normal is that of the box face
// nearest the core's middle (for round shapes, against the motion).
void capsuleGap(const Vec3& a, const Vec3& b, float r, const ColliderGeometry& g, const Vec3& direction, float& gap,
                Vec3& normal, Vec3& point) {
    Vec3 onCapsule, onShape;
    float d;
    if (g.kind == ColliderGeometry::Kind::Box) {
        d = segmentBoxDistance(a, b, g, onCapsule, onShape);
        gap = d - r;
        if (d <= 1e-6f) {
            const Vec3 local = glm::inverse(g.rotation) * ((a + b) * 0.5f - g.position);
            const Vec3 inside = glm::clamp(local, -g.halfExtents, g.halfExtents);
            int axis = 0;
            float least = g.halfExtents.x - std::abs(inside.x);
            for (int i = 1; i < 3; ++i)
                if (g.halfExtents[i] - std::abs(inside[i]) < least) least = g.halfExtents[i] - std::abs(inside[axis = i]);
            Vec3 n(0), surface = inside;
            n[axis] = inside[axis] < 0 ? -1.0f : 1.0f;
            surface[axis] = n[axis] * g.halfExtents[axis];
            normal = g.rotation * n;
            point = g.position + g.rotation * surface;
            gap = -least - r;
            return;
        }
    } else {
        Vec3 q0, q1;
        if (g.kind == ColliderGeometry::Kind::Sphere) q0 = q1 = g.position;
        else g.segment(q0, q1);
        d = segmentSegmentDistance(a, b, q0, q1, onCapsule, onShape);
        gap = d - r - g.radius;
        if (d <= 1e-6f) {
            normal = -direction;
            point = onShape;
            return;
        }
        onShape += (onCapsule - onShape) * (g.radius / d);
    }
    normal = (onCapsule - onShape) / d;
    point = onShape;
}

// How far along `delta` (0..1) the capsule gets before it touches the shape, by
// conservative advancement: the gap of two convex shapes is convex in the
// fraction travelled, so stepping to where its tangent reaches zero never
// passes the contact. False when it never touches, or touches something it
// moves away from or along.
bool capsuleTimeOfImpact(const Vec3& a, const Vec3& b, float r, const Vec3& delta, const Vec3& direction,
                         const ColliderGeometry& g, float& fraction, Vec3& normal, Vec3& point) {
    float t = 0;
    for (int i = 0; i < 32; ++i) {
        float gap;
        capsuleGap(a + delta * t, b + delta * t, r, g, direction, gap, normal, point);
        if (gap <= kSweepTolerance) {
            if (glm::dot(normal, direction) > -1e-4f) return false;
            fraction = t;
            return true;
        }
        const float closing = -glm::dot(delta, normal);
        if (closing <= 1e-9f) return false;
        t += gap / closing;
        if (t > 1) return false;
    }
    fraction = t;  // close enough after this many steps
    return true;
}

}  // namespace

bool PhysicsWorld::sweepCapsule(const CharacterController& controller, const Vec3& from, const Vec3& to,
                                SweepHit& hit) {
    flushFresh();
    const ColliderProxy* self = controller.proxy();
    if (!self || !self->object) return false;
    const Vec3 delta = to - from;
    const float length = glm::length(delta);
    if (length < 1e-7f) return false;
    const Vec3 direction = delta / length;
    const ColliderGeometry& shape = self->geometry;
    const Vec3 axis = shape.rotation * Vec3(0, shape.halfHeight, 0);
    const Vec3 a = from - axis, b = from + axis;
    const Vec3 reach = glm::abs(axis) + Vec3(shape.radius + 2 * kSweepTolerance);
    const Vec3 lo = glm::min(from, to) - reach, hi = glm::max(from, to) + reach;
    sweepCandidates_.clear();
    Collect collect(sweepCandidates_);
    broadphase_->aabbTest(toBt(lo), toBt(hi), collect);

    const Transform& root = controller.transform();
    const Collider* found = nullptr;
    float best = 2;
    Vec3 bestNormal(0), bestPoint(0);
    auto test = [&](const ColliderProxy& p) {
        if (p.trigger || p.collider->transform().IsChildOf(root)) return;
        const Bounds bounds = p.geometry.bounds();
        if (glm::any(glm::greaterThan(bounds.min(), hi)) || glm::any(glm::lessThan(bounds.max(), lo))) return;
        float fraction;
        Vec3 normal, point;
        if (capsuleTimeOfImpact(a, b, shape.radius, delta, direction, p.geometry, fraction, normal, point) &&
            fraction < best) {
            best = fraction;
            found = p.collider;
            bestNormal = normal;
            bestPoint = point;
        }
    };
    for (const btCollisionObject* object : sweepCandidates_) {
        if (object == self->object.get()) continue;
        if (object->getUserIndex() == detail::kColliderTag)
            test(*static_cast<const ColliderProxy*>(object->getUserPointer()));
        else if (object->getUserIndex() == detail::kBodyTag)
            for (const ColliderProxy* m : static_cast<const BodyProxy*>(object->getUserPointer())->members) test(*m);
    }
    if (!found) return false;
    hit.collider = const_cast<Collider*>(found);
    hit.point = bestPoint;
    hit.normal = bestNormal;
    hit.fraction = best;
    return true;
}

}  // namespace vh
