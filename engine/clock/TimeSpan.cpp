/*
 * Builds spans from components or floating-point seconds and prints them; the value is one signed
 * count of microseconds.
 */
#include "engine/clock/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vh {

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds)
    : us_(days * kDay + hours * kHour + minutes * kMinute + seconds * kSecond) {}

TimeSpan TimeSpan::fromSeconds(double seconds) {
    if (!std::isfinite(seconds)) return TimeSpan();
    constexpr double kLimit = 9.0e12;  // seconds; far beyond any calendar we show
    // Clamping comes before the conversion: 9.0e12 s is 9.0e18 microseconds, still below the
    // 64-bit limit of about 9.22e18.
    seconds = std::fmax(-kLimit, std::fmin(kLimit, seconds));
    return TimeSpan(static_cast<std::int64_t>(std::llround(seconds * kSecond)));
}

std::string TimeSpan::toString() const {
    // The sign is printed once, so the parts are taken from the magnitude. Fractions of a second
    // are dropped: 93784.9 s prints as 1.02:03:04.
    std::int64_t a = us_ < 0 ? -us_ : us_;
    const long long d = a / kDay;
    char buf[64];
    if (d != 0)
        std::snprintf(buf, sizeof buf, "%s%lld.%02d:%02d:%02d", us_ < 0 ? "-" : "", d,
                      static_cast<int>((a / kHour) % 24), static_cast<int>((a / kMinute) % 60),
                      static_cast<int>((a / kSecond) % 60));
    else
        std::snprintf(buf, sizeof buf, "%s%02d:%02d:%02d", us_ < 0 ? "-" : "",
                      static_cast<int>((a / kHour) % 24), static_cast<int>((a / kMinute) % 60),
                      static_cast<int>((a / kSecond) % 60));
    return buf;
}

}  // namespace vh
