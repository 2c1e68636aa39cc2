#pragma once
// Exact overlap and distance tests between collider shapes in world space, for
// trigger volumes (touching counts as overlapping) and the movement capsule.
#include <algorithm>

#include "engine/physics/ColliderGeometry.h"

namespace vh {

// True when the two shapes touch or overlap (within ColliderGeometry::kTouchSlack).
bool shapesTouch(const ColliderGeometry& a, const ColliderGeometry& b);

// Distance between segment [a, b] and a box shape, with the closest points on
// each; 0 when the segment passes through the box.
float segmentBoxDistance(const Vec3& a, const Vec3& b, const ColliderGeometry& box, Vec3& onSegment,
                         Vec3& onBox);

// Closest points of segments [p0, p1] and [q0, q1]; returns the distance.
float segmentSegmentDistance(const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1,
                             Vec3& onP, Vec3& onQ);
// The same to the last bit for two upright segments (each with its ends at the same
// x and z), leaving out the products with their zero sideways parts: crowds of
// movement capsules ask this of each other many times a step.
// Inline: the sweep asks it inside its innermost loop.
inline float uprightSegmentDistance(const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1,
                                    Vec3& onP, Vec3& onQ) {
    // segmentSegmentDistance's steps with d1 = (0, l1, 0) and d2 = (0, l2, 0): each
    // dot product is its one product in y, and adding the zeros changes no bit.
    const float l1 = p1.y - p0.y, l2 = q1.y - q0.y, ry = p0.y - q0.y;
    const float a = l1 * l1, e = l2 * l2, f = l2 * ry;
    float s = 0, t = 0;
    if (a <= 1e-12f && e <= 1e-12f) {
        s = t = 0;
    } else if (a <= 1e-12f) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = l1 * ry;
        if (e <= 1e-12f) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = l1 * l2, denom = a * e - b * b;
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
    onP = Vec3(p0.x, p0.y + l1 * s, p0.z);
    onQ = Vec3(q0.x, q0.y + l2 * t, q0.z);
    return glm::length(onP - onQ);
}

}  // namespace vh
