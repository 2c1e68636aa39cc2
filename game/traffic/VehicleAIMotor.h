#pragma once
// A computer-driven vehicle (a police car, say). A moment after it is set off it
// drives after the player on its navigation agent, eases off once close, and
// switches its catch radius on; in patrol mode it drives the object's patrol
// route instead.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vh {
class NavMeshAgent;
}

class VehicleAIMotor : public vh::Component {
    VH_COMPONENT(VehicleAIMotor)

public:
    static constexpr double kStartDelay = 3;      // s from StartWait to setting off
    static constexpr float kSlowDistance = 50;    // closer than this the vehicle eases off (units)
    static constexpr float kSlowSetting = 10;     // acceleration and speed once eased off
    static constexpr float kFacingDistance = 15;  // within this the agent steers alone (units)

    vh::Ref<vh::GameObject> Radius;  // the catch radius, inactive until the vehicle sets off
    bool waypoint = false;           // patrol mode: drive the object's PatrolRoute
    vh::Ref<vh::GameObject> player;  // whom to chase; the first "Player" when not set
    vh::Ref<vh::NavMeshAgent> agent;
    vh::Vec3 position{0};     // the look-at point: the player at the vehicle's height
    bool Startchase = false;  // the chase is under way

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

    void StartDelay();
    void StartWait();  // starts the timed sequence "StartWait"
    void StartWorking();

private:
    vh::Routine waitThenStart();
    void face(const vh::Vec3& point);
};
