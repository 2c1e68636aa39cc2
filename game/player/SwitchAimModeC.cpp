/*
 * Flips between two sets of camera values, on a key press or through SwitchMode, and writes the
 * chosen set into the chase camera.
 */
#include "game/player/SwitchAimModeC.h"

#include "engine/core/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "game/player/VehicleCamera.h"

VH_REGISTER_COMPONENT(SwitchAimModeC) { c.method("SwitchMode", &SwitchAimModeC::SwitchMode); }

void SwitchAimModeC::describe(vh::Fields& f) {
    f.field("targetHeightNormal", targetHeightNormal);
    f.field("targetHeightRayCast", targetHeightRayCast);
    f.field("angleNormal", angleNormal);
    f.field("angleRayCast", angleRayCast);
    f.field("distanceNormal", distanceNormal);
    f.field("distanceRayCast", distanceRayCast);
    f.field("chaseCamera", chaseCamera);
    f.field("aiming", aiming);
}

void SwitchAimModeC::Update() {
    if (vh::Input::GetKeyDown(vh::KeyCode::P)) SwitchMode();
}

void SwitchAimModeC::SwitchMode() {
    // The camera is fetched before the flag flips, so a failure here leaves aiming unchanged.
    // Until the first switch the camera keeps its own values; with the defaults that switch sets
    // height 1.2, pitch 4 and distance 2.2.
    Utiltiy::VehicleCamera& camera = chaseCamera.require("chaseCamera");
    aiming = !aiming;
    camera.height = aiming ? targetHeightRayCast : targetHeightNormal;
    camera.Angle = aiming ? angleRayCast : angleNormal;
    camera.distance = aiming ? distanceRayCast : distanceNormal;
}
