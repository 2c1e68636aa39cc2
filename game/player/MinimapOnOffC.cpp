/*
 * Flips the minimap camera object's own active flag on the frame M goes down, so holding the key
 * does not make it flicker.
 */
#include "game/player/MinimapOnOffC.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"

VH_REGISTER_COMPONENT(MinimapOnOffC) {}

void MinimapOnOffC::describe(vh::Fields& f) { f.field("minimapCam", minimapCam); }

void MinimapOnOffC::Update() {
    if (!vh::Input::GetKeyDown(vh::KeyCode::M)) return;
    // A scene without a minimap simply ignores the key.
    if (vh::GameObject* cam = minimapCam.get()) cam->SetActive(!cam->activeSelf());
}
