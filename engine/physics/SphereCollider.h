#pragma once
#include "engine/physics/Collider.h"

namespace vh {

class SphereCollider : public Collider {
    VH_COMPONENT(SphereCollider)
public:
    float radius = 0.5f;  // in the object's local space; the largest scale axis applies

    ColliderGeometry computeGeometry(const Vec3& position, const Quat& rotation,
                                     const Vec3& scale) const override;
    ShapeSettings shapeSettings() const override {
        return {{center.x, center.y, center.z, radius}};
    }
    void describe(Fields& f) override;
};

}  // namespace vh
