#pragma once
// The day and night lighting the player's sleep switches (DayNight): the
// player's controller finds the first one in the scene by this type.
#include "engine/core/Component.h"

class DayNightCycle : public vh::Component {
public:
    virtual void startNight() = 0;
    virtual void startDay() = 0;
};
