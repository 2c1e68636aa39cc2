#pragma once
// A wanderer: whenever its navigation agent has arrived and the delay is over, it
// walks to a random reachable point near where it stands, and feeds its speed to
// the animation controller in its children.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Animator;
class NavMeshAgent;
}  // namespace vh

class MoveRandom : public vh::Component {
    VH_COMPONENT(MoveRandom)

public:
    float moveRange = 5;       // how far a new point may lie (units)
    float updateDelay = 1;     // least time between two picks (s)
    float nextUpdateTime = 0;  // game time of the next allowed pick

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

private:
    void pickPoint();

    vh::Ref<vh::NavMeshAgent> agent;
    vh::Ref<vh::Animator> animator;
};
