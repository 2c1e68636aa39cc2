#pragma once
// Snow in the animal scenes: off for `delay` seconds, then falling for `delay` + 5
// seconds where the active animal stood when it began, and again. Lives beside the
// dogsactive selector, which names the active animal.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class WeatherSystem : public vh::Component {
    VH_COMPONENT(WeatherSystem)

public:
    static constexpr float kExtraSnowTime = 5;  // s the snow outlasts the pause before it

    vh::Ref<vh::GameObject> snow;    // the snow effect
    float delay = 20;                // s without snow
    vh::Ref<vh::GameObject> player;  // the active animal, taken at first run

    void describe(vh::Fields& f) override;
    void Start() override;

    void startCounter();

private:
    vh::Routine snowfall();
};
