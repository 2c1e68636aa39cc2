#pragma once
// The chase camera behind the player or their vehicle: it swings round to the
// target's heading with a critically damped yaw, looks down at a fixed pitch and
// pulls in (a swept sphere, CameraClearance.h) when something on the line-of-sight
// layers stands between it and the target, so it never ends inside a wall. It
// holds still for a moment at the start of the level.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Utiltiy {

class VehicleCamera : public vh::Component {
    VH_COMPONENT(VehicleCamera)

public:
    static constexpr double kStartHold = 0.4;   // s the camera holds still, twice over
    static constexpr float kViewTurnRate = 5;   // fraction per second towards a fixed view
    static constexpr float kCloseShare = 0.8f;  // pulled in below this share of `distance`...
    static constexpr float kClimb = 40;         // ...the pitch rises by up to this (degrees)

    vh::Ref<vh::GameObject> target;  // what the camera follows
    float smooth = 0.3f;             // smoothing time of the yaw (s)
    float distance = 5;              // distance behind the target (units)
    float height = 1;                // height of the look point above the target's origin
    float Angle = 20;                // fixed pitch (degrees)
    int lineOfSightMask = 0;         // layers that block the view (bit per layer)
    float yVelocity = 0;             // state of the yaw smoothing (degrees/s)
    std::vector<vh::Ref<vh::GameObject>> cameraSwitchView =
        std::vector<vh::Ref<vh::GameObject>>(3);  // fixed viewpoints (the movie maker fills them)
    int Switch = 0;  // 0 follows; k > 0 sits at cameraSwitchView[k - 1]

    void describe(vh::Fields& f) override;
    void Awake() override;
    void Start() override;
    void LateUpdate() override;

private:
    vh::Routine onff();
    void follow(float dt);
    void holdView(float dt);
};

}  // namespace Utiltiy
