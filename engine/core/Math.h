#pragma once
// Vector and rotation helpers. y is up and +z is forward; angles are in degrees.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vh {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Quat = glm::quat;

struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Colour with alpha, components 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace vmath {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

inline const Vec3 kForward{0, 0, 1};
inline const Vec3 kUp{0, 1, 0};
inline const Vec3 kRight{1, 0, 0};

inline Quat identity() { return Quat(1, 0, 0, 0); }

// Rotation by z, then x, then y (degrees): the order a level designer's Euler
// angles are authored in.
Quat euler(const Vec3& degrees);
inline Quat euler(float x, float y, float z) { return euler(Vec3(x, y, z)); }
// Angles in [0, 360) that give back the same rotation through euler().
Vec3 toEuler(const Quat& q);

Quat angleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (+z) is `forward` and whose up leans to `up`.
Quat lookRotation(const Vec3& forward, const Vec3& up = kUp);
Quat fromToRotation(const Vec3& from, const Vec3& to);
float angle(const Quat& a, const Quat& b);
float angle(const Vec3& from, const Vec3& to);
float signedAngle(const Vec3& from, const Vec3& to, const Vec3& axis);
Quat rotateTowards(const Quat& from, const Quat& to, float maxDegrees);
Quat slerp(const Quat& a, const Quat& b, float t);  // t clamped to 0..1
Quat lerp(const Quat& a, const Quat& b, float t);   // normalised, t clamped

float clamp01(float v);
float lerp(float a, float b, float t);  // t clamped to 0..1
Vec3 lerp(const Vec3& a, const Vec3& b, float t);
float moveTowards(float current, float target, float maxDelta);
Vec3 moveTowards(const Vec3& current, const Vec3& target, float maxDistance);
Vec3 rotateTowards(const Vec3& current, const Vec3& target, float maxRadians, float maxMagnitude);
// Difference of two angles in (-180, 180].
float deltaAngle(float current, float target);
float lerpAngle(float a, float b, float t);
float moveTowardsAngle(float current, float target, float maxDelta);
float repeat(float t, float length);
float pingPong(float t, float length);
float distance(const Vec3& a, const Vec3& b);
float magnitude(const Vec3& v);
Vec3 normalized(const Vec3& v);  // zero stays zero
Vec3 projectOnPlane(const Vec3& v, const Vec3& normal);

}  // namespace vmath
}  // namespace vh
