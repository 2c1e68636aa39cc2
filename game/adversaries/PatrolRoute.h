#pragma once
// A looping list of points that the object's navigation agent walks, taking the
// next point as soon as it is within reach of the current one, without a pause.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace vh {
class NavMeshAgent;
}

namespace NavigationAI {

class PatrolRoute : public vh::Component {
    VH_COMPONENT(PatrolRoute)

public:
    static constexpr float kReachDistance = 2.5f;  // the next point is taken this close (units)

    std::vector<vh::Vec3> patrolPoints;  // world positions, walked in order and looped
    int index = 0;                       // the next point to take
    vh::Vec3 destination{0};             // the point being walked to

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

    // Authoring: drops every point onto the ground below it (within 500 units),
    // 0.1 units above the surface hit.
    void StickToGround();

private:
    void takeNextPoint();

    vh::Ref<vh::NavMeshAgent> agent;
    bool warnedEmpty_ = false;
};

}  // namespace NavigationAI
