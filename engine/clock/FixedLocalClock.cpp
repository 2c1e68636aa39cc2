/*
 * Reports a base time plus the unscaled time that has passed since an anchor: base 12:00:00,
 * anchor 10 and realTime 100 read 12:01:30. Each change goes through set(), which moves base and
 * anchor together.
 */
#include "engine/clock/FixedLocalClock.h"

namespace vh {

FixedLocalClock::FixedLocalClock(DateTime start, const TimeState* follow) : base_(start) {
    setFollowing(follow);
}

double FixedLocalClock::elapsedReal() const {
    return follow_ ? follow_->realTime - anchorRealTime_ : 0.0;
}

DateTime FixedLocalClock::now() const { return base_.addSeconds(elapsedReal()); }

void FixedLocalClock::set(DateTime when) {
    base_ = when;
    anchorRealTime_ = follow_ ? follow_->realTime : 0.0;
}

void FixedLocalClock::advanceSeconds(double seconds) { set(now().addSeconds(seconds)); }

void FixedLocalClock::advance(TimeSpan span) { set(now() + span); }

void FixedLocalClock::setFollowing(const TimeState* follow) {
    // Read before follow_ changes, because the old anchor means nothing against a new time state.
    // In the constructor follow_ is still null, so this is the start time.
    const DateTime current = now();
    follow_ = follow;
    set(current);
}

}  // namespace vh
