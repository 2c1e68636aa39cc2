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
// Spheres up to this radius find their candidates in the sweep grid, larger
// ones scan every record.
constexpr float kSmallSphere = 4;
// Room for rounding between the broadphase's bounds and the records'.
constexpr float kTouchMargin = 1e-3f;

// How near a record's packed box must come to a sphere. An unturned box gets the same
// sum as ColliderGeometry::touchesSphere, so its answer is exact; other shapes pass
// their bounds with room to spare. lo..hi holds the loose reach round the centre.
struct SphereReach {
    float exact2 = 0, loose2 = 0;
    Vec3 lo{0}, hi{0};
};

// False for a sphere nothing can meet: a negative or not-finite radius or centre.
bool sphereReach(const Vec3& center, float radius, SphereReach& out) {
    if (!(radius >= 0) || !std::isfinite(radius) || !std::isfinite(center.x + center.y + center.z))
        return false;
    const float exact = radius + ColliderGeometry::kTouchSlack, loose = radius + 1e-3f;
    out.exact2 = exact * exact;
    out.loose2 = loose * loose;
    const Vec3 margin(loose + kTouchMargin);
    out.lo = center - margin;
    out.hi = center + margin;
    return true;
}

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

bool boxesMeet(const Vec3& alo, const Vec3& ahi, const Vec3& blo, const Vec3& bhi) {
    return !(alo.x > bhi.x || ahi.x < blo.x || alo.y > bhi.y || ahi.y < blo.y || alo.z > bhi.z ||
             ahi.z < blo.z);
}

// Whether the ray (unit `dir`) passes through the box within `reach`.
bool rayMeetsBox(const Vec3& origin, const Vec3& dir, float reach, const Vec3& lo, const Vec3& hi) {
    float t0 = 0, t1 = reach;
    for (int a = 0; a < 3; ++a) {
        if (std::abs(dir[a]) < 1e-12f) {
            if (origin[a] < lo[a] || origin[a] > hi[a]) return false;
            continue;
        }
        float ta = (lo[a] - origin[a]) / dir[a], tb = (hi[a] - origin[a]) / dir[a];
        if (ta > tb) std::swap(ta, tb);
        t0 = std::max(t0, ta);
        t1 = std::min(t1, tb);
        if (t0 > t1) return false;
    }
    return true;
}

template <class F>
struct RayVisitor : btBroadphaseRayCallback {
    F f;
    RayVisitor(const btVector3& from, const btVector3& to, F fn) : f(fn) {
        btVector3 dir = to - from;
        dir.normalize();
        for (int i = 0; i < 3; ++i) {
            m_rayDirectionInverse[i] =
                dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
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
    // Cells along the ray from the sweep grid, nearest first, until the nearest hit
    // so far lies before the next cell; bodies' shapes by their bounds.
    sweepGrid_.alongRay(origin, dir, best,
                        [&](const SweepGrid::Item& item) { visit(*item.proxy); });
    for (const BodyBox& box : bodyBoxes()) {
        if (!rayMeetsBox(origin, dir, best, box.lo, box.hi)) continue;
        for (const ColliderProxy* m : box.body->members) visit(*m);
    }
    if (!found) return false;
    hit.point = origin + dir * best;
    hit.normal = foundNormal;
    hit.distance = best;
    hit.collider = found->collider;
    return true;
}

void PhysicsWorld::raycastAll(const Vec3& origin, const Vec3& direction, float maxDistance,
                              std::uint32_t layerMask, bool hitTriggers,
                              std::vector<RaycastHit>& out) {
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
        out.push_back(h);
    };
    flushBounds();
    RayVisitor<decltype(visit)&> cb(toBt(origin), toBt(origin + dir * reach), visit);
    broadphase_->rayTest(toBt(origin), toBt(origin + dir * reach), cb);
    std::sort(out.begin(), out.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
}

void PhysicsWorld::overlapSphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                 bool hitTriggers, std::vector<Collider*>& out) {
    flushFresh();
    flushRecords();
    out.clear();
    SphereReach reach;
    if (!sphereReach(center, radius, reach)) return;
    const std::uint32_t count = static_cast<std::uint32_t>(queryBoxes_.size());
    auto passes = [&](std::uint32_t i) {
        return sphereMeetsBox(i, center, reach.exact2, reach.loose2, layerMask, hitTriggers);
    };
    std::uint32_t* next;
    if (radius <= kSmallSphere) {
        // A small sphere meets few colliders: the sweep grid and the bodies name them,
        // and they are tested in record order, as the full scan would meet them.
        candidates_.clear();
        sweepGrid_.query(reach.lo, reach.hi, hitTriggers, [&](const SweepGrid::Item& item) {
            candidates_.push_back(static_cast<std::uint32_t>(item.proxy->record));
        });
        for (const BodyBox& box : bodyBoxes()) {
            if (!boxesMeet(box.lo, box.hi, reach.lo, reach.hi)) continue;
            for (const ColliderProxy* m : box.body->members)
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
        if (queryBoxes_[*c].exact || r.geometry.touchesSphere(center, radius))
            out.push_back(r.collider);
    }
}

const std::vector<PhysicsWorld::BodyBox>& PhysicsWorld::bodyBoxes() {
    if (bodyBoxesStale_) {
        bodyBoxes_.clear();
        for (const auto& body : bodies_) {
            const btBroadphaseProxy* handle = body->body->getBroadphaseHandle();
            if (body->inWorld && handle)
                bodyBoxes_.push_back(
                    {toVec3(handle->m_aabbMin), toVec3(handle->m_aabbMax), body.get()});
        }
        bodyBoxesStale_ = false;
    }
    return bodyBoxes_;
}

const std::vector<std::uint32_t>& PhysicsWorld::taggedRecords(std::string_view tag) {
    TaggedList* list = nullptr;
    for (TaggedList& l : tagged_)
        if (l.tag == tag) list = &l;
    if (!list) list = &tagged_.emplace_back(TaggedList{std::string(tag), 0, {}});
    if (list->epoch != recordEpoch_) {
        list->epoch = recordEpoch_;
        list->records.clear();
        for (std::uint32_t i = 0; i < records_.size(); ++i)
            if (records_[i].collider->proxy_->tag == tag) list->records.push_back(i);
    }
    return list->records;
}

void PhysicsWorld::overlapSphereTagged(const Vec3& center, float radius, std::string_view tag,
                                       std::uint32_t layerMask, bool hitTriggers,
                                       std::vector<Collider*>& out) {
    flushFresh();
    flushRecords();
    out.clear();
    SphereReach reach;
    if (!sphereReach(center, radius, reach)) return;
    for (const std::uint32_t i : taggedRecords(tag)) {
        if (!sphereMeetsBox(i, center, reach.exact2, reach.loose2, layerMask, hitTriggers))
            continue;
        const QueryRecord& r = records_[i];
        // A small sphere finds a body's shapes through the body's bounds, as overlapSphere does.
        const ColliderProxy& p = *r.collider->proxy_;
        if (radius <= kSmallSphere && !p.object && p.body) {
            const btBroadphaseProxy* handle = p.body->body->getBroadphaseHandle();
            if (!p.body->inWorld || !handle ||
                !boxesMeet(toVec3(handle->m_aabbMin), toVec3(handle->m_aabbMax), reach.lo,
                           reach.hi))
                continue;
        }
        if (queryBoxes_[i].exact || r.geometry.touchesSphere(center, radius))
            out.push_back(r.collider);
    }
}

namespace {

// Within this of touching counts as touching: the sweep stops there.
constexpr float kSweepTolerance = 1e-4f;

// Distance from the capsule's core [a, b] (radius r) to a shape, with the unit
// normal from the shape towards the capsule and the nearest point of the shape.
// Where the core itself is inside the shape, the normal is that of the box face
// nearest the core's middle (for round shapes, against the motion).
void capsuleGap(const Vec3& a, const Vec3& b, float r, const ColliderGeometry& g,
                const Vec3& direction, float& gap, Vec3& normal, Vec3& point) {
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
                if (g.halfExtents[i] - std::abs(inside[i]) < least)
                    least = g.halfExtents[i] - std::abs(inside[axis = i]);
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
        if (g.kind == ColliderGeometry::Kind::Sphere)
            q0 = q1 = g.position;
        else
            g.segment(q0, q1);
        d = a.x == b.x && a.z == b.z && q0.x == q1.x && q0.z == q1.z
                ? uprightSegmentDistance(a, b, q0, q1, onCapsule, onShape)
                : segmentSegmentDistance(a, b, q0, q1, onCapsule, onShape);
        gap = d - r - g.radius;
        if (d <= 1e-6f) {
            normal = -direction;
            point = onShape;
            return;
        }
        // The normal runs between the two cores: from the shape's surface it
        // would shrink, and flip once the capsule's core is inside the shape.
        normal = (onCapsule - onShape) / d;
        point = onShape + normal * g.radius;
        return;
    }
    normal = (onCapsule - onShape) / d;
    point = onShape;
}

// Whether the level point (x, z), moving by (vx, vz), stays farther than `apart`
// from the origin all the way.
bool levelApartAlong(float x, float z, float vx, float vz, float apart) {
    const float toward = -(x * vx + z * vz), run2 = vx * vx + vz * vz;
    const float start2 = x * x + z * z, limit2 = apart * apart;
    if (toward <= 0) return start2 > limit2;
    if (toward >= run2) {
        const float ex = x + vx, ez = z + vz;
        return ex * ex + ez * ez > limit2;
    }
    // Nearest on the way: there the distance squared is start2 - toward² / run2.
    return start2 * run2 - toward * toward > limit2 * run2;
}

// An upright core against a sphere or an unturned capsule (core q0..q1, radius
// qr), without going through the general shape code at each step, as a crowd of
// movement capsules asks this of each other most. Inlined: a call in the sweep's
// innermost loop costs a crowd more than the copy.
[[gnu::always_inline]] inline bool uprightTimeOfImpact(const Vec3& a, const Vec3& b, float r,
                                                       const Vec3& delta, float length,
                                                       const Vec3& direction, const Vec3& q0,
                                                       const Vec3& q1, float qr, float& fraction,
                                                       Vec3& normal, Vec3& point) {
    const float dx = a.x - q0.x, dz = a.z - q0.z;
    const float clear = length * 1.001f + kSweepTolerance + r + qr;
    const float apart2 = dx * dx + dz * dz;
    if (apart2 > clear * clear) return false;
    // Side by side (their heights overlap, their axes farther apart than the
    // shape's radius), the first step's normal is level and points from the shape's
    // axis to ours: a move that does not close in level passes by, as the first
    // step would tell after working out the distance.
    const bool sideBySide =
        std::min(b.y, q1.y) - std::max(a.y, q0.y) > 1e-3f && apart2 > std::max(qr * qr, 1e-8f);
    if (sideBySide && dx * delta.x + dz * delta.z >= 0) return false;
    // Nor does one whose axes stay apart across by more than the reach and a
    // thirtieth of the move all along it: no distance is shorter than the level
    // one, so every step below would go at least a thirtieth and pass the end
    // within the 32 steps without a hit. Neighbours the crowd jostles past are
    // mostly of these.
    const float apart = r + qr + std::max(kSweepTolerance, length * (1.0f / 30)) * 1.01f + 1e-4f;
    if (levelApartAlong(dx, dz, delta.x, delta.z, apart)) return false;
    // A level move keeps the heights of the nearest points (the same sums give the
    // same bits): after the first step only the level part is worked out again.
    const bool level = delta.y == 0;
    float t = 0, d = 0;
    Vec3 onCapsule(0), onShape(0);
    if (level && sideBySide && apart2 > (r + qr + kSweepTolerance) * (r + qr + kSweepTolerance)) {
        // Side by side all the way, the distance is the level one between the axes:
        // where it first comes to half the tolerance is a root of a quadratic, the
        // place the steps below would close in on, reached at once.
        const float reach = r + qr + kSweepTolerance * 0.5f;
        const float toward = -(dx * delta.x + dz * delta.z);
        const float run2 = delta.x * delta.x + delta.z * delta.z;
        const float farOut = apart2 - reach * reach;
        const float discriminant = toward * toward - run2 * farOut;
        if (discriminant < 0) return false;
        t = farOut / (toward + std::sqrt(discriminant));
        if (t > 1) return false;
        uprightSegmentDistance(a, b, q0, q1, onCapsule, onShape);
        onCapsule = Vec3(a.x + delta.x * t, onCapsule.y, a.z + delta.z * t);
        d = glm::length(onCapsule - onShape);
        normal = (onCapsule - onShape) / d;
        point = onShape + normal * qr;
        if (glm::dot(normal, direction) > -1e-4f) return false;
        fraction = t;
        return true;
    }
    for (int i = 0; i < 32; ++i) {
        if (level && i > 0) {
            onCapsule = Vec3(a.x + delta.x * t, onCapsule.y, a.z + delta.z * t);
            d = glm::length(onCapsule - onShape);
        } else {
            d = uprightSegmentDistance(a + delta * t, b + delta * t, q0, q1, onCapsule, onShape);
        }
        const float gap = d - r - qr;
        if (d <= 1e-6f) {
            normal = -direction;
            point = onShape;
        } else {
            normal = (onCapsule - onShape) / d;
            point = onShape + normal * qr;
        }
        if (gap <= kSweepTolerance) {
            if (glm::dot(normal, direction) > -1e-4f) return false;
            break;
        }
        const float closing = -glm::dot(delta, normal);
        if (closing <= 1e-9f) return false;
        t += gap / closing;
        if (t > 1) return false;
    }
    fraction = t;
    return true;
}

// How far along `delta` (0..1) the capsule gets before it touches the shape, by
// conservative advancement: the gap of two convex shapes is convex in the
// fraction travelled, so stepping to where its tangent reaches zero never
// passes the contact. False when it never touches, or touches something it
// moves away from or along.
bool capsuleTimeOfImpact(const Vec3& a, const Vec3& b, float r, const Vec3& delta, float length,
                         const Vec3& direction, const ColliderGeometry& g, float& fraction,
                         Vec3& normal, Vec3& point) {
    // Upright against upright, the quick case the gathered sweep takes too: the two
    // must find the same hit.
    const bool upright = g.kind == ColliderGeometry::Kind::Sphere ||
                         (g.kind == ColliderGeometry::Kind::Capsule && g.rotation.w == 1.0f &&
                          g.rotation.x == 0.0f && g.rotation.y == 0.0f && g.rotation.z == 0.0f);
    if (upright && a.x == b.x && a.z == b.z) {
        Vec3 q0 = g.position, q1 = g.position;
        if (g.kind == ColliderGeometry::Kind::Capsule) g.segment(q0, q1);
        return uprightTimeOfImpact(a, b, r, delta, length, direction, q0, q1, g.radius, fraction,
                                   normal, point);
    }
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

namespace {

// The box a capsule sweep from `from` covers when it goes at most `travel` in
// any direction.
void sweepBox(const ColliderGeometry& shape, const Vec3& from, const Vec3& to, float travel,
              Vec3& lo, Vec3& hi) {
    const Vec3 axis = shape.rotation * Vec3(0, shape.halfHeight, 0);
    const Vec3 reach = glm::abs(axis) + Vec3(shape.radius + 2 * kSweepTolerance + travel);
    lo = glm::min(from, to) - reach;
    hi = glm::max(from, to) + reach;
}

// Whether a sweep of the capsule may stop at a solid collider (on `transform`): not
// part of the capsule's own object or below it.
bool blocks(const ColliderProxy& p, const Transform* transform, const ColliderProxy* self,
            const Transform& root, bool ownChildren) {
    if (&p == self || transform == &root) return false;
    return !(ownChildren && transform->IsChildOf(root));
}

}  // namespace

// Calls f(proxy, shape, transform, bounds min, bounds max) for every solid collider
// filed in the grid or in a body whose bounds meet [lo, hi] (a body's shapes are
// never triggers; the grid's are left out).
template <class F>
void PhysicsWorld::forSweepCandidates(const Vec3& lo, const Vec3& hi, F&& f) {
    sweepGrid_.query(lo, hi, false, [&](const SweepGrid::Item& item) {
        f(*item.proxy, item.shape, item.transform, item.lo, item.hi);
    });
    // Bodies' shapes move with every step: looked at body by body.
    for (const BodyBox& box : bodyBoxes()) {
        if (!boxesMeet(box.lo, box.hi, lo, hi)) continue;
        for (const ColliderProxy* m : box.body->members) {
            const Bounds bounds = m->geometry.bounds();
            if (boxesMeet(bounds.min(), bounds.max(), lo, hi))
                f(*m, m->geometry, m->transform, bounds.min(), bounds.max());
        }
    }
}

void PhysicsWorld::beginMove(const CharacterController& controller, const Vec3& from,
                             float travel) {
    flushFresh();
    moving_ = nullptr;
    moveCandidates_.clear();
    const ColliderProxy* self = controller.proxy();
    if (!self || !self->object) return;
    sweepBox(self->geometry, from, from, travel, moveLo_, moveHi_);
    const Transform& root = controller.transform();
    const bool ownChildren = root.childCount() > 0;
    forSweepCandidates(
        moveLo_, moveHi_,
        [&](const ColliderProxy& p, const ColliderGeometry& g, const Transform* t, const Vec3& lo,
            const Vec3& hi) {
            if (!blocks(p, t, self, root, ownChildren)) return;
            MoveCandidate& c = moveCandidates_.emplace_back(MoveCandidate{lo, hi, g, &p});
            c.upright = g.kind == ColliderGeometry::Kind::Sphere ||
                        (g.kind == ColliderGeometry::Kind::Capsule && g.rotation.w == 1.0f &&
                         g.rotation.x == 0.0f && g.rotation.y == 0.0f && g.rotation.z == 0.0f);
            if (g.kind == ColliderGeometry::Kind::Sphere)
                c.core0 = c.core1 = g.position;
            else if (c.upright)
                g.segment(c.core0, c.core1);
        });
    moving_ = &controller;
}

bool PhysicsWorld::sweepCapsule(const CharacterController& controller, const Vec3& from,
                                const Vec3& to, SweepHit& hit) {
    const ColliderProxy* self = controller.proxy();
    if (!self || !self->object) return false;
    const Vec3 delta = to - from;
    const float length = glm::length(delta);
    if (length < 1e-7f) return false;
    const Vec3 direction = delta / length;
    const ColliderGeometry& shape = self->geometry;
    const Vec3 axis = shape.rotation * Vec3(0, shape.halfHeight, 0);
    const Vec3 a = from - axis, b = from + axis;
    Vec3 lo, hi;
    sweepBox(shape, from, to, 0, lo, hi);
    const Collider* found = nullptr;
    float best = 2;
    Vec3 bestNormal(0), bestPoint(0);
    const bool uprightSelf = a.x == b.x && a.z == b.z;
    auto test = [&](const ColliderProxy& p, const ColliderGeometry& g, const Transform* t,
                    bool checked, const MoveCandidate* c = nullptr) {
        float fraction;
        Vec3 normal, point;
        const bool meets =
            c && c->upright && uprightSelf
                ? uprightTimeOfImpact(a, b, shape.radius, delta, length, direction, c->core0,
                                      c->core1, g.radius, fraction, normal, point)
                : capsuleTimeOfImpact(a, b, shape.radius, delta, length, direction, g, fraction,
                                      normal, point);
        if (!meets || fraction >= best) return;
        // Whether it counts only for a nearer hit: the shape test is plain arithmetic on a copy.
        if (!checked &&
            !blocks(p, t, self, controller.transform(), controller.transform().childCount() > 0))
            return;
        best = fraction;
        found = p.collider;
        bestNormal = normal;
        bestPoint = point;
    };
    if (moving_ == &controller && glm::all(glm::greaterThanEqual(lo, moveLo_)) &&
        glm::all(glm::lessThanEqual(hi, moveHi_))) {
        // Nothing comes before a hit at the start (only nearer hits count), and in a
        // crowd pressing in on the capsule many sweeps meet one there.
        for (const MoveCandidate& c : moveCandidates_) {
            if (boxesMeet(c.lo, c.hi, lo, hi)) test(*c.proxy, c.shape, nullptr, true, &c);
            if (best == 0) break;
        }
    } else {
        flushFresh();
        forSweepCandidates(
            lo, hi,
            [&](const ColliderProxy& p, const ColliderGeometry& g, const Transform* t, const Vec3&,
                const Vec3&) { test(p, g, t, false); });
    }
    if (!found) return false;
    hit.collider = const_cast<Collider*>(found);
    hit.point = bestPoint;
    hit.normal = bestNormal;
    hit.fraction = best;
    return true;
}

}  // namespace vh
