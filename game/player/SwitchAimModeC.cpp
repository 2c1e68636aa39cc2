#include "game/player/SwitchAimModeC.h"

#include "engine/core/Fields.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"

VH_REGISTER_COMPONENT(SwitchAimModeC) { c.method("SwitchMode", &SwitchAimModeC::SwitchMode); }

void SwitchAimModeC::describe(vh::Fields& f) {
    f.field("targetHeightNormal", targetHeightNormal);
    f.field("targetHeightRayCast", targetHeightRayCast);
}

void SwitchAimModeC::Update() {
    if (vh::Input::GetKeyDown(vh::KeyCode::P)) SwitchMode();
}

// Deliberately changes nothing: there is no second aim mode to switch to yet.
void SwitchAimModeC::SwitchMode() {}
