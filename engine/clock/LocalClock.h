#pragma once
// Where "now" comes from: the device's local clock, or a fixed clock in tests.
#include "engine/clock/DateTime.h"

namespace vh {

class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual DateTime now() const = 0;
};

}  // namespace vh
