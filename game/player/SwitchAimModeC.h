#pragma once
// The aim mode, switched with the key P or the aim button: the chase camera drops
// behind the shoulder and looks out almost level, so the player sees down the line
// his shots and bolts fly along; switching again gives back the walking view.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Utiltiy {
class VehicleCamera;
}

class SwitchAimModeC : public vh::Component {
    VH_COMPONENT(SwitchAimModeC)

public:
    float targetHeightNormal = 1.6f;              // camera target height while walking (units)
    float targetHeightRayCast = 1.2f;             // camera target height while aiming (units)
    float angleNormal = 20;                       // camera pitch while walking (degrees)
    float angleRayCast = 4;                       // camera pitch while aiming (degrees)
    float distanceNormal = 5;                     // camera distance behind the player while walking
    float distanceRayCast = 2.2f;                 // camera distance while aiming
    vh::Ref<Utiltiy::VehicleCamera> chaseCamera;  // the camera the modes set
    bool aiming = false;                          // the aim mode is on

    void describe(vh::Fields& f) override;
    void Update() override;

    void SwitchMode();
};
