#pragma once
// Points the chase camera's fixed viewpoints at the form the player is in (on
// foot, transformed, or driving): each form has three viewpoints of its own.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Utiltiy {
class VehicleCamera;
}

class MovieMaker : public vh::Component {
    VH_COMPONENT(MovieMaker)

public:
    vh::Ref<vh::GameObject> Cam, DrivingCam;              // each with a VehicleCamera
    vh::Ref<vh::GameObject> Human, Transformed, Vehicle;  // the player's three forms
    vh::Ref<vh::GameObject> pos1, pos2, pos3;             // viewpoints for Human
    vh::Ref<vh::GameObject> pos21, pos22, pos23;          // for Transformed
    vh::Ref<vh::GameObject> pos31, pos32, pos33;          // for Vehicle

    void describe(vh::Fields& f) override;
    void Start() override;

    void SwitchCam();  // bound to a button

    Utiltiy::VehicleCamera* focusCamera() const;

private:
    void focus(vh::GameObject& camera, vh::GameObject& a, vh::GameObject& b, vh::GameObject& c);

    vh::Ref<Utiltiy::VehicleCamera> focusCam;  // the one last set
};
