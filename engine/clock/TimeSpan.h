#pragma once
// A signed length of time, to the microsecond. Components are truncated toward
// zero, so a negative span has negative components.
#include <compare>
#include <cstdint>
#include <string>

namespace vh {

class TimeSpan {
public:
    static constexpr std::int64_t kSecond = 1'000'000;  // microseconds
    static constexpr std::int64_t kMinute = 60 * kSecond;
    static constexpr std::int64_t kHour = 60 * kMinute;
    static constexpr std::int64_t kDay = 24 * kHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t microseconds) : us_(microseconds) {}
    TimeSpan(int days, int hours, int minutes, int seconds);

    // Non-finite input gives a zero span; huge input is held to about +-290,000 years.
    static TimeSpan fromSeconds(double seconds);
    static TimeSpan fromMinutes(double minutes) { return fromSeconds(minutes * 60.0); }
    static TimeSpan fromHours(double hours) { return fromSeconds(hours * 3600.0); }
    static TimeSpan fromDays(double days) { return fromSeconds(days * 86400.0); }

    int days() const { return static_cast<int>(us_ / kDay); }
    int hours() const { return static_cast<int>((us_ / kHour) % 24); }      // -23..23
    int minutes() const { return static_cast<int>((us_ / kMinute) % 60); }  // -59..59
    int seconds() const { return static_cast<int>((us_ / kSecond) % 60); }  // -59..59
    int milliseconds() const { return static_cast<int>((us_ / 1000) % 1000); }

    double totalSeconds() const { return static_cast<double>(us_) / kSecond; }
    double totalMinutes() const { return static_cast<double>(us_) / kMinute; }
    double totalHours() const { return static_cast<double>(us_) / kHour; }
    double totalDays() const { return static_cast<double>(us_) / kDay; }
    std::int64_t microseconds() const { return us_; }

    TimeSpan operator+(TimeSpan o) const { return TimeSpan(us_ + o.us_); }
    TimeSpan operator-(TimeSpan o) const { return TimeSpan(us_ - o.us_); }
    TimeSpan operator-() const { return TimeSpan(-us_); }
    auto operator<=>(const TimeSpan&) const = default;

    // "1.02:03:04" (days only when non-zero), "-00:00:05" for negative spans.
    std::string toString() const;

private:
    std::int64_t us_ = 0;
};

}  // namespace vh
