#pragma once
// The device's local date and time (the system clock in the local time zone).
#include "engine/clock/LocalClock.h"

namespace vh {

class SystemLocalClock : public LocalClock {
public:
    DateTime now() const override;
};

}  // namespace vh
