#pragma once
#include "engine/physics/Collider.h"

namespace vh {

class BoxCollider : public Collider {
    VH_COMPONENT(BoxCollider)
public:
    Vec3 size{1};  // edge lengths in the object's local space (units)

    ColliderGeometry computeGeometry(const Vec3& position, const Quat& rotation,
                                     const Vec3& scale) const override;
    ShapeSettings shapeSettings() const override {
        return {{center.x, center.y, center.z, size.x, size.y, size.z}};
    }
    void describe(Fields& f) override;
};

}  // namespace vh
