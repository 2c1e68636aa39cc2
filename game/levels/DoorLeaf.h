#pragma once
// The visible, solid leaf of a door: it swings about its hinge away from the face
// the player came through, as the door's animator plays "OpenFromOutside" or
// "OpenFromInside", and back when the door closes. The door volumes only drive the
// animator; this is what makes an open door passable. The leaf should carry a
// kinematic body, so its swing does not count as a change of the house's static
// geometry.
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

    void describe(vh::Fields& f) override;
    void Start() override;
    void Update() override;

    float angle() const { return current; }

private:
    float targetAngle();

    vh::Ref<vh::Animator> animator;  // the door's, above the leaf
    vh::Quat closedRotation{1, 0, 0, 0};
    float current = 0;  // degrees from closed
};
