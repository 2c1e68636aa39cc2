/*
 * Decides whether two collider shapes touch, and measures how far a segment lies from a box or
 * from another segment. Spheres and capsules are treated as a core segment with a radius around
 * it, so two round shapes touch when their cores are no further apart than the summed radii and
 * the slack. Two boxes go through a separating-axis test instead, which yields only yes or no. The
 * distance functions also return the closest points in world space, and nothing here keeps state
 * between calls.
 */
#include "engine/physics/ShapeOverlap.h"

#include <algorithm>
#include <cmath>

namespace vh {

namespace {

constexpr float kSlack = ColliderGeometry::kTouchSlack;

// A sphere is a capsule whose core is a point.
void coreOf(const ColliderGeometry& g, Vec3& a, Vec3& b) {
    if (g.kind == ColliderGeometry::Kind::Sphere)
        a = b = g.position;
    else
        g.segment(a, b);
}

// Returns the squared distance, which is 0 for a point inside because clamping leaves it where it
// is. With half (1, 1, 1), the point (3, 0, 0) clamps to (1, 0, 0) and gives 4.
float pointBoxDistance2(const Vec3& local, const Vec3& half, Vec3& closest) {
    closest = glm::clamp(local, -half, half);
    const Vec3 d = local - closest;
    return glm::dot(d, d);
}

bool boxesTouch(const ColliderGeometry& a, const ColliderGeometry& b) {
    // Separating axes: three faces of each box and the nine edge pairs.
    const glm::mat3 ra = glm::mat3_cast(a.rotation), rb = glm::mat3_cast(b.rotation);
    glm::mat3 r, absR;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            r[i][j] = glm::dot(ra[i], rb[j]);
            // For nearly parallel edges the cross-product axis shrinks towards zero and an edge
            // test would compare rounding noise with rounding noise. The small addition keeps the
            // radii above that noise, so it cannot pass for a gap.
            absR[i][j] = std::abs(r[i][j]) + 1e-6f;
        }
    const Vec3 dWorld = b.position - a.position;
    // The offset between centres in a's frame, so a's face tests read it directly.
    const Vec3 t(glm::dot(dWorld, ra[0]), glm::dot(dWorld, ra[1]), glm::dot(dWorld, ra[2]));
    const Vec3& ea = a.halfExtents;
    const Vec3& eb = b.halfExtents;
    for (int i = 0; i < 3; ++i) {
        const float rA = ea[i], rB = eb[0] * absR[i][0] + eb[1] * absR[i][1] + eb[2] * absR[i][2];
        // Two unrotated unit-half-extent boxes with centres 2.5 apart in x compare 2.5 with about
        // 2 plus the slack here.
        if (std::abs(t[i]) > rA + rB + kSlack) return false;
    }
    for (int j = 0; j < 3; ++j) {
        const float rA = ea[0] * absR[0][j] + ea[1] * absR[1][j] + ea[2] * absR[2][j], rB = eb[j];
        // Turns the offset onto b's axis j through r, where b's reach is simply its own half
        // extent.
        const float d = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
        if (std::abs(d) > rA + rB + kSlack) return false;
    }
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            // The axis is a's edge i crossed with b's edge j. Each box's extent along its own
            // crossed edge drops out, being perpendicular to the axis. The axis is not normalised:
            // d, rA and rB all scale with its length.
            const float rA = ea[i1] * absR[i2][j] + ea[i2] * absR[i1][j];
            const float rB = eb[j1] * absR[i][j2] + eb[j2] * absR[i][j1];
            const float d = t[i2] * r[i1][j] - t[i1] * r[i2][j];
            if (std::abs(d) > rA + rB + kSlack) return false;
        }
    }
    return true;
}

}  // namespace

// Solves for the fractions s and t along the two segments, treating a segment of almost no length
// as a point so that nothing is divided by zero. uprightSegmentDistance repeats these steps to
// give identical bits, so a change to the arithmetic or its order here has to be made there too.
float segmentSegmentDistance(const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1,
                             Vec3& onP, Vec3& onQ) {
    const Vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) {
        s = t = 0;
    } else if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2), denom = a * e - b * b;
            // Parallel segments have no single best s, so it starts at 0 and the clamping of t
            // corrects it. For (0,0,0)-(2,0,0) and (3,1,0)-(5,1,0), t comes out as -1.5 and is set
            // to 0, then s becomes 1, giving a distance of about 1.41.
            s = denom > 1e-12f ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    onP = p0 + d1 * s;
    onQ = q0 + d2 * t;
    return glm::length(onP - onQ);
}

float segmentBoxDistance(const Vec3& a, const Vec3& b, const ColliderGeometry& box, Vec3& onSegment,
                         Vec3& onBox) {
    // A unit quaternion with w equal to 1 is taken as no turn, which skips the rotations into the
    // box's frame and back.
    const bool aligned = box.rotation.w == 1.0f;
    const Quat inv = glm::inverse(box.rotation);
    const Vec3 la = aligned ? a - box.position : inv * (a - box.position);
    const Vec3 lb = aligned ? b - box.position : inv * (b - box.position);
    const Vec3& h = box.halfExtents;
    Vec3 bestSeg, bestBox;
    if (std::abs(la.x - lb.x) < 1e-6f && std::abs(la.z - lb.z) < 1e-6f) {
        // Upright in the box's frame (an upright capsule by a box turned about y):
        // across and up are apart.
        const float lo = std::min(la.y, lb.y), hi = std::max(la.y, lb.y);
        float segY, boxY;
        if (hi < -h.y) {
            segY = hi;
            boxY = -h.y;
        } else if (lo > h.y) {
            segY = lo;
            boxY = h.y;
        } else {
            // The height ranges overlap, so one shared height serves both points; the one nearest
            // the box's centre is taken. With h.y = 1 and a segment from 0.5 to 3, that is 0.5.
            segY = boxY = std::clamp(0.0f, std::max(lo, -h.y), std::min(hi, h.y));
        }
        bestSeg = Vec3(la.x, segY, la.z);
        bestBox = Vec3(std::clamp(la.x, -h.x, h.x), boxY, std::clamp(la.z, -h.z, h.z));
    } else {
        // The distance to the box along the segment is convex: a golden-section search.
        const Vec3 d = lb - la;
        auto dist2 = [&](float s) {
            Vec3 c;
            return pointBoxDistance2(la + d * s, h, c);
        };
        // With this ratio one of the two inner samples can be reused at each step, leaving one new
        // distance to compute. The bracket shrinks to 0.618 of its width each time, so about 34
        // steps reach 1e-7 and the cap of 40 merely bounds the loop.
        constexpr float kGolden = 0.6180339887f;
        float lo = 0, hi = 1;
        float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
        float f1 = dist2(x1), f2 = dist2(x2);
        for (int i = 0; i < 40 && hi - lo > 1e-7f; ++i) {
            if (f1 <= f2) {
                hi = x2;
                x2 = x1;
                f2 = f1;
                x1 = hi - kGolden * (hi - lo);
                f1 = dist2(x1);
            } else {
                lo = x1;
                x1 = x2;
                f1 = f2;
                x2 = lo + kGolden * (hi - lo);
                f2 = dist2(x2);
            }
        }
        float s = 0.5f * (lo + hi);
        // The ends may be nearer than anything the search settled on.
        if (dist2(0) <= dist2(s)) s = 0;
        if (dist2(1) < dist2(s)) s = 1;
        bestSeg = la + d * s;
        pointBoxDistance2(bestSeg, h, bestBox);
    }
    onSegment = aligned ? bestSeg + box.position : box.position + box.rotation * bestSeg;
    onBox = aligned ? bestBox + box.position : box.position + box.rotation * bestBox;
    // Measured in the box's frame, since moving and rotating both points together does not change
    // their distance.
    return glm::length(bestSeg - bestBox);
}

bool shapesTouch(const ColliderGeometry& a, const ColliderGeometry& b) {
    using Kind = ColliderGeometry::Kind;
    if (a.kind == Kind::Box && b.kind == Kind::Box) return boxesTouch(a, b);
    if (a.kind == Kind::Box || b.kind == Kind::Box) {
        const ColliderGeometry& box = a.kind == Kind::Box ? a : b;
        const ColliderGeometry& round = a.kind == Kind::Box ? b : a;
        Vec3 p, q, onSeg, onBox;
        coreOf(round, p, q);
        // Besides spheres this takes capsules whose two ends coincide.
        if (p == q) return box.touchesSphere(p, round.radius);
        return segmentBoxDistance(p, q, box, onSeg, onBox) <= round.radius + kSlack;
    }
    Vec3 p0, p1, q0, q1, onP, onQ;
    coreOf(a, p0, p1);
    coreOf(b, q0, q1);
    return segmentSegmentDistance(p0, p1, q0, q1, onP, onQ) <= a.radius + b.radius + kSlack;
}

}  // namespace vh
