#pragma once
// Exact overlap and distance tests between collider shapes in world space, for
// trigger volumes (touching counts as overlapping) and the movement capsule.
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
float uprightSegmentDistance(const Vec3& p0, const Vec3& p1, const Vec3& q0, const Vec3& q1,
                             Vec3& onP, Vec3& onQ);

}  // namespace vh
