/*
 * Rotation, angle and interpolation helpers over glm, which works in radians, so degrees are
 * converted around its calls. Most of the quaternion code builds on angleAxis(), angle() and
 * slerp(). Directions that are too short or parallel are caught before a normalise or cross
 * product that would otherwise yield NaN.
 */
#include "engine/core/Math.h"

#include <algorithm>
#include <cmath>

namespace vh::vmath {

Quat angleAxis(float degrees, const Vec3& axis) {
    return glm::angleAxis(degrees * kDeg2Rad, normalized(axis));
}

Quat euler(const Vec3& d) {
    // The rightmost factor acts first: z, then x, then y.
    return angleAxis(d.y, kUp) * angleAxis(d.x, kRight) * angleAxis(d.z, kForward);
}

// fmod keeps the sign, so -30 becomes 330. Values within 0.0001 of 360 snap to 0, which keeps a
// tiny negative angle from coming out as 360.
static float wrap360(float a) {
    a = std::fmod(a, 360.0f);
    if (a < 0) a += 360.0f;
    if (a >= 360.0f - 1e-4f) a = 0;
    return a;
}

Vec3 toEuler(const Quat& qIn) {
    Quat q = glm::normalize(qIn);
    // Rotation matrix of y*x*z; m[col][row] in glm.
    glm::mat3 m = glm::mat3_cast(q);
    float sx = -m[2][1];  // row 1, col 2
    // Rounding can push the sine just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn into y.
        y = std::atan2(-m[0][2], m[0][0]);
        // Near x = 90 only y minus z can be recovered, and near -90 only their sum: euler(90, 50,
        // 20) reads back as about (90, 30, 0).
        z = 0;
    }
    return {wrap360(x * kRad2Deg), wrap360(y * kRad2Deg), wrap360(z * kRad2Deg)};
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::length(forward) < 1e-6f) return identity();
    Vec3 f = glm::normalize(forward);
    Vec3 u = up;
    // An up parallel to forward leaves the roll undefined. Looking along (0, 1, 0) with the
    // default up switches to +z as the up hint.
    if (glm::length(glm::cross(u, f)) < 1e-6f) u = std::abs(f.y) < 0.9f ? kUp : kForward;
    return glm::quatLookAtLH(f, glm::normalize(u));
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    Vec3 a = normalized(from), b = normalized(to);
    if (glm::length(a) < 1e-6f || glm::length(b) < 1e-6f) return identity();
    float d = glm::dot(a, b);
    if (d > 0.999999f) return identity();
    // Opposite vectors have no usable cross product, so this makes a half turn about an axis
    // perpendicular to a; kUp steps in when a lies along x.
    if (d < -0.999999f) {
        Vec3 axis = glm::cross(kRight, a);
        if (glm::length(axis) < 1e-6f) axis = glm::cross(kUp, a);
        return glm::angleAxis(kPi, glm::normalize(axis));
    }
    Vec3 axis = glm::normalize(glm::cross(a, b));
    return glm::angleAxis(std::acos(std::clamp(d, -1.0f, 1.0f)), axis);
}

float angle(const Quat& a, const Quat& b) {
    // q and -q are the same rotation, hence the absolute value. Differences under about 0.16
    // degrees read as 0, which makes rotateTowards() land exactly on its target.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

float angle(const Vec3& from, const Vec3& to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0;
    return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

// The axis only picks the sign; the size is the full angle between the vectors, not one measured
// around the axis.
float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis) {
    float a = angle(from, to);
    // A positive turn about +y takes +z towards +x.
    float s = glm::dot(axis, glm::cross(from, to));
    return s < 0 ? -a : a;
}

Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
    float a = angle(from, to);
    if (a == 0) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3.
    return slerp(from, to, std::min(1.0f, maxDegrees / a));
}

Quat slerp(const Quat& a, const Quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, clamp01(t)));
}

Quat lerp(const Quat& a, const Quat& b, float t) {
    t = clamp01(t);
    // Flipping b to the same hemisphere makes the blend take the shorter way round.
    Quat bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(Quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t,
                               a.y + (bb.y - a.y) * t, a.z + (bb.z - a.z) * t));
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
Vec3 lerp(const Vec3& a, const Vec3& b, float t) { return a + (b - a) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
    // Landing on the target prevents overshoot: from 3 to 10 in steps of 4 gives 7, then 10.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDistance || len == 0) return target;
    return current + d / len * maxDistance;
}

// Direction and length change separately, each under its own limit. The turn limit is in radians,
// so the angle is converted before they are compared.
Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitude) {
    float lc = glm::length(current), lt = glm::length(target);
    if (lc < 1e-6f || lt < 1e-6f) return moveTowards(current, target, maxMagnitude);
    float a = angle(current, target) * kDeg2Rad;
    float len = moveTowards(lc, lt, maxMagnitude);
    if (a < 1e-6f) return glm::normalize(target) * len;
    Quat q = fromToRotation(current, target);
    float t = std::min(1.0f, maxRadians / a);
    Vec3 dir = glm::normalize(slerp(identity(), q, t) * current);
    return dir * len;
}

float repeat(float t, float length) {
    // floor rather than truncation wraps negatives upwards: repeat(-30, 360) is 330. length must
    // be positive.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// From 350 to 10 the raw -340 wraps to 20; from 10 to 350 it is 340, which becomes -20.
float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // The result is not wrapped: from 350 towards 20 by 15 gives 365.
    return moveTowards(current, current + d, maxDelta);
}

float pingPong(float t, float length) {
    // One cycle is up and back, so with length 3 a t of 4 gives 2.
    t = repeat(t, length * 2.0f);
    return length - std::abs(t - length);
}

float distance(const Vec3& a, const Vec3& b) { return glm::length(a - b); }
float magnitude(const Vec3& v) { return glm::length(v); }
Vec3 normalized(const Vec3& v) {
    float l = glm::length(v);
    return l < 1e-9f ? Vec3(0) : v / l;
}
Vec3 projectOnPlane(const Vec3& v, const Vec3& n) {
    float l2 = glm::dot(n, n);
    if (l2 < 1e-12f) return v;
    // Dividing by the squared length lets n be of any length.
    return v - n * (glm::dot(v, n) / l2);
}

}  // namespace vh::vmath
