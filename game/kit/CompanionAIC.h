#pragma once
// The role-playing kit's companion AI, reduced to what the game relies on: a
// companion (a friend or a summoned pet) walks after its master while following
// is allowed, and waits once it is close. With a navigation agent on the same
// object it walks the mesh; without one it steps straight towards the master.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CompanionAIC : public vh::Component {
    VH_COMPONENT(CompanionAIC)

public:
    vh::Ref<vh::GameObject> master;  // the one it follows
    bool allowFollowing = true;      // follows the master; off: stays where it is
    float followDistance = 2;        // waits this close to the master (units)
    float speed = 3;                 // walking speed without a navigation agent (units/s)

    void describe(vh::Fields& f) override;
    void Update() override;

private:
    void halt();
};
