/*
 * Answers geometric questions about a box, sphere or capsule: extent, ray entry, contact with a
 * sphere and enclosing corners. Boxes are tested in their own frame, where the faces line up with
 * the axes. Capsules are treated as a core segment with a radius around it, so much of their work
 * comes down to the nearest point on that segment. Ray directions must have unit length, as the
 * sphere equation relies on it.
 */
#include "engine/physics/ColliderGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vh {

namespace {

// Projects p onto the line and clamps to the ends; returns the fraction of the way from a to b. A
// segment of zero length gives a and 0 rather than dividing by zero.
float closestOnSegment(const Vec3& p, const Vec3& a, const Vec3& b, Vec3& closest) {
    const Vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    closest = a + ab * t;
    return t;
}

// Entry of a ray into a sphere; false when it misses or starts inside.
bool raySphere(const Vec3& o, const Vec3& d, const Vec3& c, float r, float& t) {
    const Vec3 m = o - c;
    const float b = glm::dot(m, d);
    const float cc = glm::dot(m, m) - r * r;
    if (cc <= 0) return false;  // starts inside
    if (b > 0) return false;    // points away
    // The quadratic for a unit d, with b as half the usual middle term. From 5 units before the
    // centre of a sphere of radius 1, b = -5, cc = 24 and disc = 1, so t = 5 - 1 = 4.
    const float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

}  // namespace

void ColliderGeometry::segment(Vec3& a, Vec3& b) const {
    const Vec3 axis = rotation * Vec3(0, halfHeight, 0);
    a = position - axis;
    b = position + axis;
}

Bounds ColliderGeometry::bounds() const {
    Bounds out;
    out.center = position;
    switch (kind) {
        case Kind::Box: {
            const glm::mat3 m = glm::mat3_cast(rotation);
            // m[k][i] is how far local axis k points along world axis i. A box with halves of 0.5
            // turned 45 degrees about y reaches 2 * 0.707 * 0.5, about 0.707, along x.
            for (int i = 0; i < 3; ++i)
                out.extents[i] = std::abs(m[0][i]) * halfExtents.x +
                                 std::abs(m[1][i]) * halfExtents.y +
                                 std::abs(m[2][i]) * halfExtents.z;
            break;
        }
        case Kind::Sphere:
            out.extents = Vec3(radius);
            break;
        case Kind::Capsule: {
            const Vec3 axis = glm::abs(rotation * Vec3(0, halfHeight, 0));
            out.extents = axis + Vec3(radius);
            break;
        }
    }
    return out;
}

// distance is written on a hit only, but normal may already have changed when an entry beyond
// maxDistance is turned down.
bool ColliderGeometry::raycast(const Vec3& o, const Vec3& d, float maxDistance, float& distance,
                               Vec3& normal) const {
    float t = std::numeric_limits<float>::infinity();
    switch (kind) {
        case Kind::Box: {
            const Quat inv = glm::inverse(rotation);
            const Vec3 lo = inv * (o - position), ld = inv * d;
            float tNear = -std::numeric_limits<float>::infinity(),
                  tFar = std::numeric_limits<float>::infinity();
            int axis = -1;
            float sign = 0;
            for (int i = 0; i < 3; ++i) {
                // Parallel to this pair of faces: the ray must already run between them, and there
                // is no crossing to divide for.
                if (std::abs(ld[i]) < 1e-12f) {
                    if (lo[i] < -halfExtents[i] || lo[i] > halfExtents[i]) return false;
                    continue;
                }
                float t1 = (-halfExtents[i] - lo[i]) / ld[i], t2 = (halfExtents[i] - lo[i]) / ld[i];
                // Going along the positive axis the ray enters by the low face, whose normal is
                // negative; swapped crossings mean the high face.
                float s = -1;
                if (t1 > t2) {
                    std::swap(t1, t2);
                    s = 1;
                }
                // The ray is inside only after the last of its entries and before the first of its
                // exits, so the latest entry gives the face hit.
                if (t1 > tNear) {
                    tNear = t1;
                    axis = i;
                    sign = s;
                }
                tFar = std::min(tFar, t2);
                if (tNear > tFar) return false;
            }
            if (axis < 0 || tNear < 0) return false;  // starts inside, or behind
            t = tNear;
            Vec3 n(0);
            n[axis] = sign;
            normal = rotation * n;
            break;
        }
        case Kind::Sphere:
            if (!raySphere(o, d, position, radius, t)) return false;
            normal = glm::normalize(o + d * t - position);
            break;
        case Kind::Capsule: {
            Vec3 a, b;
            segment(a, b);
            Vec3 closest;
            closestOnSegment(o, a, b, closest);
            if (glm::dot(o - closest, o - closest) <= radius * radius)
                return false;  // starts inside
            // The side of the cylinder, then the two caps; the nearest entry wins.
            const Vec3 axis = b - a;
            const float len2 = glm::dot(axis, axis);
            if (len2 > 0) {
                const Vec3 ax = axis / std::sqrt(len2);
                const Vec3 m = o - a;
                // Dropping the parts along the axis leaves a ray against a circle.
                const Vec3 dPerp = d - ax * glm::dot(d, ax), mPerp = m - ax * glm::dot(m, ax);
                const float qa = glm::dot(dPerp, dPerp), qb = glm::dot(mPerp, dPerp);
                const float qc = glm::dot(mPerp, mPerp) - radius * radius;
                const float disc = qb * qb - qa * qc;
                if (qa > 1e-12f && disc >= 0) {
                    const float tc = (-qb - std::sqrt(disc)) / qa;
                    const float along = glm::dot(m + d * tc, ax);
                    // Counts only between the core's ends. A start beyond an end but within the
                    // endless cylinder gives a negative tc and is left to the caps.
                    if (tc >= 0 && along >= 0 && along * along <= len2) t = tc;
                }
            }
            float tc;
            if (raySphere(o, d, a, radius, tc) && tc < t) t = tc;
            if (raySphere(o, d, b, radius, tc) && tc < t) t = tc;
            if (!std::isfinite(t)) return false;
            const Vec3 p = o + d * t;
            closestOnSegment(p, a, b, closest);
            normal = vmath::normalized(p - closest);
            break;
        }
    }
    if (t > maxDistance) return false;
    distance = t;
    return true;
}

bool ColliderGeometry::touchesSphere(const Vec3& c, float r) const {
    switch (kind) {
        case Kind::Box: {
            const bool aligned = rotation.w == 1.0f;  // most level geometry: skip the turn
            const Vec3 local = aligned ? c - position : glm::inverse(rotation) * (c - position);
            // A centre inside the box is its own nearest point, so d is zero and it counts as
            // touching.
            const Vec3 closest = glm::clamp(local, -halfExtents, halfExtents);
            const Vec3 d = local - closest;
            const float reach = r + kTouchSlack;
            return glm::dot(d, d) <= reach * reach;
        }
        case Kind::Sphere: {
            const float reach = r + radius + kTouchSlack;
            return glm::dot(c - position, c - position) <= reach * reach;
        }
        case Kind::Capsule: {
            Vec3 a, b, closest;
            segment(a, b);
            closestOnSegment(c, a, b, closest);
            const float reach = r + radius + kTouchSlack;
            return glm::dot(c - closest, c - closest) <= reach * reach;
        }
    }
    return false;
}

void ColliderGeometry::boxCorners(Vec3 out[8], Vec3& he) const {
    switch (kind) {
        case Kind::Box:
            he = halfExtents;
            break;
        case Kind::Sphere:
            he = Vec3(radius);
            break;
        case Kind::Capsule:
            he = Vec3(radius, halfHeight + radius, radius);
            break;
    }
    for (int i = 0; i < 8; ++i) {
        // The low three bits of i pick the sides: i = 5 gives +x, -y, +z. The corners turn with
        // the shape.
        const Vec3 local((i & 1) ? he.x : -he.x, (i & 2) ? he.y : -he.y, (i & 4) ? he.z : -he.z);
        out[i] = position + rotation * local;
    }
}

}  // namespace vh
