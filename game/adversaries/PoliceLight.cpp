/*
 * Update starts the flash routine whenever lightswitch is true, and the routine holds it false
 * until both colours have had their turn.
 */
#include "game/adversaries/PoliceLight.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(PoliceLight) {}

void PoliceLight::describe(vh::Fields& f) {
    f.field("red", red);
    f.field("blue", blue);
    f.field("lightswitch", lightswitch);
}

void PoliceLight::Update() {
    if (lightswitch) StartCoroutine(flash(), "flash");
}

vh::Routine PoliceLight::flash() {
    lightswitch = false;
    blue.require("blue").SetActive(false);
    red.require("red").SetActive(true);
    co_await vh::seconds(kFlashTime);
    red.require("red").SetActive(false);
    blue.require("blue").SetActive(true);
    co_await vh::seconds(kFlashTime);
    // Reached after two waits, 4 seconds in all; the next Update then begins again with red.
    lightswitch = true;
}
