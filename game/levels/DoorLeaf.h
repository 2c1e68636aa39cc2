#pragma once
// The visible, solid leaf of a door: it swings about its hinge away from the face
// the player came through, as the door's animator plays "OpenFromOutside" or
// "OpenFromInside", and back when the door closes. The door volumes only drive the
// animator; this is what makes an open door passable. The leaf should carry a
// kinematic body, so its swing does not count as a change of the house's static
// geometry.
//
// Characters that walk the navigation mesh never use the door volumes, so a
// closed leaf also swings open by itself, away from the side one comes from,
// while one tagged `openFor` is within `reach` of the doorway, and closes behind.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace vh {
class Animator;
}

class DoorLeaf : public vh::Component {
    VH_COMPONENT(DoorLeaf)

public:
    float openAngle = 90;    // degrees the leaf turns about its local y when open
    float swingSpeed = 180;  // degrees per second
    std::string openFor;     // tag of the characters it opens for by itself; none when empty
    float reach = 1.8f;      // from the middle of the doorway (units)

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

    float angle() const { return current; }

private:
    float targetAngle();
    float angleForCharacters();

    vh::Ref<vh::Animator> animator;  // the door's, above the leaf
    vh::Quat closedRotation{1, 0, 0, 0};
    float current = 0;        // degrees from closed
    float characterSide = 0;  // the swing kept while a character passes, 0 when none is near
};
