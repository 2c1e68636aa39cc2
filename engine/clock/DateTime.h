#pragma once
// A local calendar date and time (Gregorian calendar, no time zone), to the
// microsecond, from 0001-01-01 00:00:00 to 9999-12-31 23:59:59.
//
// Built from six fields, a DateTime reads back the same six fields when they are
// in range. Fields out of range are carried, never rejected: month 13 is January
// of the next year, day 0 the last day of the previous month, hour 24 the next
// day, second -1 the last second of the previous minute. One log line names the
// fields and the date they became. Results past the calendar's ends are held at
// the end, with a log line.
#include <compare>
#include <cstdint>
#include <string>

#include "engine/clock/TimeSpan.h"

namespace vh {

class DateTime {
public:
    DateTime() = default;  // 0001-01-01 00:00:00
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime fromMicroseconds(std::int64_t sinceYearOne);  // held to the range
    static DateTime min() { return DateTime(); }
    static DateTime max();

    int year() const;
    int month() const;   // 1..12
    int day() const;     // 1..31
    int hour() const;    // 0..23
    int minute() const;  // 0..59
    int second() const;  // 0..59
    int millisecond() const;
    int dayOfWeek() const;  // 0 Sunday .. 6 Saturday
    std::int64_t microseconds() const { return us_; }

    DateTime addSeconds(double seconds) const { return *this + TimeSpan::fromSeconds(seconds); }
    DateTime addMinutes(double minutes) const { return *this + TimeSpan::fromMinutes(minutes); }
    DateTime addHours(double hours) const { return *this + TimeSpan::fromHours(hours); }
    DateTime addDays(double days) const { return *this + TimeSpan::fromDays(days); }

    DateTime operator+(TimeSpan span) const;
    DateTime operator-(TimeSpan span) const { return *this + (-span); }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(us_ - other.us_); }
    auto operator<=>(const DateTime&) const = default;

    std::string toString() const;  // "2024-02-29 13:05:09"

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);  // 0 for a month outside 1..12

private:
    explicit DateTime(std::int64_t us, int) : us_(us) {}
    std::int64_t us_ = 0;  // since 0001-01-01 00:00:00
};

}  // namespace vh
