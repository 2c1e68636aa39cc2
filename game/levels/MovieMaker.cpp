/*
 * Overwrites the first three entries of a chase camera's cameraSwitchView list with the viewpoints
 * of the active form, and remembers that camera. Start makes Cam's chase camera the remembered
 * one, so focusCamera has an answer before the first SwitchCam. SwitchCam then chooses the form
 * and passes its camera and viewpoints to focus, which does the writing.
 */
#include "game/levels/MovieMaker.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/MissingReference.h"
#include "engine/core/Reflection.h"
#include "game/common/Peer.h"
#include "game/player/VehicleCamera.h"

VH_REGISTER_COMPONENT(MovieMaker) { c.method("SwitchCam", &MovieMaker::SwitchCam); }

using Utiltiy::VehicleCamera;

namespace {
constexpr std::size_t kViewpoints = 3;  // one form's viewpoints
}  // namespace

void MovieMaker::describe(vh::Fields& f) {
    f.field("Cam", Cam);
    f.field("DrivingCam", DrivingCam);
    f.field("Human", Human);
    f.field("Transformed", Transformed);
    f.field("Vehicle", Vehicle);
    f.field("pos1", pos1);
    f.field("pos2", pos2);
    f.field("pos3", pos3);
    f.field("pos21", pos21);
    f.field("pos22", pos22);
    f.field("pos23", pos23);
    f.field("pos31", pos31);
    f.field("pos32", pos32);
    f.field("pos33", pos33);
    f.field("focusCam", focusCam);  // run-time: the chase camera last set
}

VehicleCamera* MovieMaker::focusCamera() const { return focusCam.get(); }

void MovieMaker::Start() { focusCam = &requirePeer<VehicleCamera>(*Cam); }

// The first active form wins, in the order tested; with none active, the camera and its viewpoints
// stay as they were.
void MovieMaker::SwitchCam() {
    if (Human->activeInHierarchy()) {
        focus(*Cam, *pos1, *pos2, *pos3);
    } else if (Transformed->activeInHierarchy()) {
        focus(*Cam, *pos21, *pos22, *pos23);
    } else if (vh::Transform* parent = Vehicle->transform().parent();
               parent && parent->gameObject().activeInHierarchy()) {
        // The vehicle is judged by its parent's active state, not its own; without a parent it is
        // not chosen.
        focus(*DrivingCam, *pos31, *pos32, *pos33);
    }
}

void MovieMaker::focus(vh::GameObject& camera, vh::GameObject& a, vh::GameObject& b,
                       vh::GameObject& c) {
    VehicleCamera& chase = requirePeer<VehicleCamera>(camera);
    focusCam = &chase;
    vh::GameObject* const views[kViewpoints] = {&a, &b, &c};
    // A list of two gets both entries replaced before index 2 throws; entries past the third are
    // left alone.
    for (std::size_t i = 0; i < kViewpoints; ++i) {
        if (i >= chase.cameraSwitchView.size())
            throw vh::MissingReference("VehicleCamera.cameraSwitchView on " + camera.name + "[" +
                                       std::to_string(i) + "]");
        chase.cameraSwitchView[i] = views[i];
    }
}
