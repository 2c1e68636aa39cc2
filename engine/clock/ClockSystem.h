#pragma once
// The engine's local clock: the device clock by default; tests and the scenario
// runner put a fixed clock in its place.
#include <memory>

#include "engine/clock/FixedLocalClock.h"
#include "engine/clock/LocalClock.h"
#include "engine/core/Engine.h"

namespace vh {

class ClockSystem : public EngineSystem {
public:
    static constexpr SystemOrder kOrder = SystemOrder::Clock;
    explicit ClockSystem(Engine& engine);

    DateTime now() const { return source_->now(); }
    void setSource(std::shared_ptr<LocalClock> source);  // null restores the device clock
    void useSystemClock() { setSource(nullptr); }
    // Installs a fixed clock at `start`; with followFrameTime it moves with the
    // engine's unscaled frame time.
    FixedLocalClock& useFixedClock(DateTime start, bool followFrameTime = true);
    // The installed fixed clock, or null when another source is active.
    FixedLocalClock* fixedClock() const { return fixed_; }

private:
    Engine& engine_;
    std::shared_ptr<LocalClock> source_;
    FixedLocalClock* fixed_ = nullptr;
};

// Static access for components, on the running engine.
struct Clock {
    static DateTime now();
};

}  // namespace vh
