#pragma once
#include "engine/physics/Collider.h"

namespace vh {

class CapsuleCollider : public Collider {
    VH_COMPONENT(CapsuleCollider)
public:
    float radius = 0.5f;
    float height = 2;   // end to end, caps included (units, local)
    int direction = 1;  // axis of the capsule: 0 = x, 1 = y, 2 = z

    ColliderGeometry computeGeometry(const Vec3& position, const Quat& rotation,
                                     const Vec3& scale) const override;
    ShapeSettings shapeSettings() const override {
        return {{center.x, center.y, center.z, radius, height, static_cast<float>(direction)}};
    }
    void describe(Fields& f) override;

    // A capsule along the given local axis (0..2) with radius and end-to-end height,
    // scaled; shared with the movement capsule.
    static ColliderGeometry capsule(const Vec3& centre, const Quat& rotation, const Vec3& scale,
                                    int axis, float radius, float height);
};

}  // namespace vh
