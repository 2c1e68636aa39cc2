#pragma once
// A collider's shape in world space: a box, a sphere or a capsule with its pose.
// The queries test these exactly; Bullet only narrows down the candidates.
#include <array>

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace vh {

// The settings a collider's shape is made from (besides its pose), packed, so the
// physics step can see that none changed without making the shape again.
struct ShapeSettings {
    std::array<float, 8> values{};
    bool operator==(const ShapeSettings&) const = default;
};

struct ColliderGeometry {
    enum class Kind { Box, Sphere, Capsule };
    Kind kind = Kind::Box;
    Vec3 position{0};           // centre of the shape (world)
    Quat rotation{1, 0, 0, 0};  // orientation; a capsule's core runs along its local y
    Vec3 halfExtents{0.5f};     // box
    float radius = 0.5f;        // sphere and capsule
    float halfHeight = 0;       // capsule: half the length of the core segment

    // Touching counts: a sphere that meets a surface exactly is an overlap.
    static constexpr float kTouchSlack = 1e-4f;

    bool operator==(const ColliderGeometry&) const = default;
    // Same shape, whatever the pose.
    bool sameShape(const ColliderGeometry& o) const {
        return kind == o.kind && halfExtents == o.halfExtents && radius == o.radius &&
               halfHeight == o.halfHeight;
    }

    Bounds bounds() const;
    // Entry distance along a unit direction within maxDistance. A ray starting
    // inside the shape does not hit it.
    bool raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
                 Vec3& normal) const;
    // True when the sphere touches or overlaps the shape.
    bool touchesSphere(const Vec3& center, float sphereRadius) const;
    // The capsule's core segment ends (a sphere's are both its centre).
    void segment(Vec3& a, Vec3& b) const;
    // The eight corners of the box that encloses the shape, for navigation geometry.
    void boxCorners(Vec3 out[8], Vec3& boxHalfExtents) const;
};

}  // namespace vh
