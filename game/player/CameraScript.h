#pragma once
// A simple camera mover: glides towards its target until it is close enough,
// or circles the target about the world up axis.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

enum class CameraProperty { none = 0, Lerp = 1, RotateAround = 2 };

class CameraScript : public vh::Component {
    VH_COMPONENT(CameraScript)

public:
    CameraProperty CamProperty = CameraProperty::none;
    vh::Ref<vh::GameObject> Target;
    float Speed = 0;         // Lerp: fraction per second; RotateAround: degrees per second
    float StopDistance = 0;  // Lerp: holds still this close to the target (units)

    void describe(vh::Fields& f) override;
    void Update() override;
};
