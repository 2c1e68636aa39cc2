/*
 * Picks the day camera at the start, then swaps lighting groups and cameras as a set. Start has to
 * run before the first swap, because both swaps use the camera it finds.
 */
#include "game/props/DayNight.h"

#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

VH_REGISTER_COMPONENT(DayNight) {
    c.method("startNight", &DayNight::startNight);
    c.method("startDay", &DayNight::startDay);
}

void DayNight::describe(vh::Fields& f) {
    f.field("Day", Day);
    f.field("Night", Night);
    f.field("Cams", Cams);
    f.field("MainCam", MainCam);
    f.field("NightCam", NightCam);
}

void DayNight::Start() {
    for (std::size_t i = 0; i < kCandidateCameras; ++i) {
        const std::string what = "Cams[" + std::to_string(i) + "]";
        // The size is tested before the entry is read. A later active camera replaces an earlier
        // one, so with 0 and 2 on, 2 wins; with none on, MainCam keeps its scene value.
        if (i >= Cams.size()) throw vh::MissingReference(what);
        if (Cams[i].require(what.c_str()).activeSelf()) MainCam = Cams[i];
    }
}

void DayNight::startNight() {
    Day.require("Day").SetActive(false);
    Night.require("Night").SetActive(true);
    MainCam.require("MainCam").SetActive(false);
    NightCam.require("NightCam").SetActive(true);
}

void DayNight::startDay() {
    Day.require("Day").SetActive(true);
    Night.require("Night").SetActive(false);
    MainCam.require("MainCam").SetActive(true);
    NightCam.require("NightCam").SetActive(false);
}
