#pragma once
// A clock that says what it is told: set, advanced by hand, and optionally moved
// along by the engine's unscaled frame time (so a test that runs 90 simulated
// seconds sees the clock 90 seconds later, whatever the game time scale).
#include "engine/clock/LocalClock.h"
#include "engine/core/Time.h"

namespace vh {

class FixedLocalClock : public LocalClock {
public:
    // `follow` (may be null) is the time state whose unscaled time moves the clock;
    // it must outlive this clock.
    explicit FixedLocalClock(DateTime start = DateTime(2024, 1, 1),
                             const TimeState* follow = nullptr);

    DateTime now() const override;
    void set(DateTime when);
    void advanceSeconds(double seconds);
    void advance(TimeSpan span);
    // Stops or resumes following the frame time; now() is kept either way.
    void setFollowing(const TimeState* follow);
    bool following() const { return follow_ != nullptr; }

private:
    double elapsedReal() const;
    DateTime base_;
    const TimeState* follow_ = nullptr;
    double anchorRealTime_ = 0;  // the followed unscaled time when base_ was last set (s)
};

}  // namespace vh
