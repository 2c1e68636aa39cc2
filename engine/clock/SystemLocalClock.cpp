/*
 * Splits the system time into whole local seconds, which localtime_r turns into fields, and
 * microseconds added afterwards.
 */
#include "engine/clock/SystemLocalClock.h"

#include <chrono>
#include <ctime>

namespace vh {

DateTime SystemLocalClock::now() const {
    using namespace std::chrono;
    const auto t = system_clock::now();
    const std::time_t secs = system_clock::to_time_t(t);
    std::tm local{};
    // A failed conversion yields a fixed date instead of an error.
    if (!localtime_r(&secs, &local)) return DateTime(1970, 1, 1);
    const auto micros = duration_cast<microseconds>(t.time_since_epoch()).count() % 1'000'000;
    // A leap second, 60, becomes 59 so that it is not carried and logged.
    const DateTime whole(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min, local.tm_sec >= 60 ? 59 : local.tm_sec);
    return whole + TimeSpan(micros < 0 ? 0 : micros);
}

}  // namespace vh
