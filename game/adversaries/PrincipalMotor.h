#pragma once
// A walker that, after a delay, leaves its start pose and goes for the player on
// its navigation agent, pointing at them while within reach; in patrol mode it
// just sets off on the object's patrol route. It moves the principal and the
// friends who come to the player.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace vh {
class Animator;
class NavMeshAgent;
}  // namespace vh

class PrincipalMotor : public vh::Component {
    VH_COMPONENT(PrincipalMotor)

public:
    static constexpr float kPointingDistance = 5;  // points at the player this close (units)
    static constexpr float kStartDelay = 3;        // s from StartWait to setting off

    bool waypoint = false;           // patrol mode: walk the object's PatrolRoute instead
    bool hasStartAnim = false;       // starts in the "Writing" pose
    vh::Ref<vh::GameObject> player;  // whom to walk to; the first "Player" when not set
    vh::Ref<vh::NavMeshAgent> agent;
    vh::Vec3 position{0};     // the look-at point: the player at own height
    bool Startchase = false;  // the walk to the player is under way

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

    void StartDelay();
    void StartWait();  // starts the timed sequence "StartWait"
    void StartWorking();

private:
    vh::Routine waitThenStart();
    vh::Animator& animator() const;
    void face(const vh::Vec3& point);
};
