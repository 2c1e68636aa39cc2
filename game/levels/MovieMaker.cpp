#include "game/levels/MovieMaker.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/levels/FieldLinks.h"
#include "game/levels/SceneLinks.h"

VH_REGISTER_COMPONENT(MovieMaker) { c.method("SwitchCam", &MovieMaker::SwitchCam); }

namespace {
constexpr std::string_view kChaseCamera = "VehicleCamera";
constexpr std::string_view kViewpoints = "cameraSwitchView";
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

void MovieMaker::Start() { focusCam = &SceneLinks::require(*Cam, kChaseCamera); }

void MovieMaker::SwitchCam() {
    if (Human->activeInHierarchy()) {
        focus(*Cam, *pos1, *pos2, *pos3);
    } else if (Transformed->activeInHierarchy()) {
        focus(*Cam, *pos21, *pos22, *pos23);
    } else if (vh::Transform* parent = Vehicle->transform().parent();
               parent && parent->gameObject().activeInHierarchy()) {
        focus(*DrivingCam, *pos31, *pos32, *pos33);
    }
}

void MovieMaker::focus(vh::GameObject& camera, vh::GameObject& a, vh::GameObject& b,
                       vh::GameObject& c) {
    vh::Component& chase = SceneLinks::require(camera, kChaseCamera);
    focusCam = &chase;
    FieldLinks::setRefElement(chase, kViewpoints, 0, a);
    FieldLinks::setRefElement(chase, kViewpoints, 1, b);
    FieldLinks::setRefElement(chase, kViewpoints, 2, c);
}
