#pragma once
// Day and night lighting for the player's sleep: swaps the lighting groups and
// the camera. The day camera is whichever of the three candidate cameras the
// scene left switched on (the last of them when several are).
#include <vector>

#include "engine/core/Ref.h"
#include "game/player/DayNightCycle.h"

class DayNight : public DayNightCycle {
    VH_COMPONENT(DayNight)

public:
    static constexpr int kCandidateCameras = 3;

    vh::Ref<vh::GameObject> Day;    // day lighting group
    vh::Ref<vh::GameObject> Night;  // night lighting group
    std::vector<vh::Ref<vh::GameObject>> Cams =
        std::vector<vh::Ref<vh::GameObject>>(kCandidateCameras);
    vh::Ref<vh::GameObject> MainCam;  // the day camera
    vh::Ref<vh::GameObject> NightCam;

    void describe(vh::Fields& f) override;
    void Start() override;

    void startNight() override;
    void startDay() override;
};
