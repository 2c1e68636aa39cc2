/*
 * Stores a date as microseconds since 0001-01-01 and works out the calendar fields on demand.
 * Construction turns fields into a day count and adds the time of day; the getters divide it back,
 * going through civilFromDays for year, month and day. Results of construction and arithmetic pass
 * through held(), so us_ stays within 0..kMaxUs and the getters can rely on plain division.
 */
#include "engine/clock/DateTime.h"

#include <cstdio>

#include "engine/core/Log.h"

namespace vh {
namespace {

// Days between 1970-01-01 and the civil date (Howard Hinnant's public-domain
// algorithm, valid for any year in 64 bits).
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Years are counted from March, which puts the leap day last. For 2024-02-29, y becomes 2023,
    // era 5, yoe 23, doy 365 and doe 8765, giving 5 * 146097 + 8765 - 719468 = 19782.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t y;
    int m, d;
};

// The inverse of daysFromCivil: 19782 gives era 5, doe 8765, yoe 23, doy 365 and mp 11, hence day
// 29, month 2 and, with the January/February correction, year 2024.
Civil civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {era * 400 + yoe + (m <= 2), m, d};
}

const std::int64_t kYearOneDays = daysFromCivil(1, 1, 1);  // relative to 1970
// The last microsecond of 9999-12-31. It uses kYearOneDays, so it must stay defined after it.
const std::int64_t kMaxUs = (daysFromCivil(10000, 1, 1) - kYearOneDays) * TimeSpan::kDay - 1;

// Rounds toward minus infinity where plain division rounds toward zero: floorDiv(-1, 12) is -1,
// not 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

Civil civilOf(std::int64_t us) { return civilFromDays(us / TimeSpan::kDay + kYearOneDays); }

// Clamps to the nearer end of the calendar and logs it. The value passed to toString() is already
// in range, so this does not call itself again.
std::int64_t held(std::int64_t us, const char* what) {
    if (us >= 0 && us <= kMaxUs) return us;
    const std::int64_t h = us < 0 ? 0 : kMaxUs;
    Log::write(std::string("DateTime: ") + what + " is outside 0001-01-01..9999-12-31; held at " +
               DateTime::fromMicroseconds(h).toString());
    return h;
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    // Carries the month into the year first. Month 13 gives m0 = 12, so the next year and m = 1;
    // month 0 gives m0 = -1, so the previous year and m = 12. Days and times then carry by simple
    // addition.
    const std::int64_t m0 = static_cast<std::int64_t>(month) - 1;
    const std::int64_t y = year + floorDiv(m0, 12);
    const std::int64_t m = m0 - floorDiv(m0, 12) * 12 + 1;
    const std::int64_t days =
        daysFromCivil(y, m, 1) - kYearOneDays + (static_cast<std::int64_t>(day) - 1);
    const std::int64_t us = days * TimeSpan::kDay + hour * TimeSpan::kHour +
                            minute * TimeSpan::kMinute + second * TimeSpan::kSecond;
    const bool inRange = year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
                         day <= daysInMonth(year, month) && hour >= 0 && hour <= 23 &&
                         minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
    char given[96];
    std::snprintf(given, sizeof given, "%d-%d-%d %d:%d:%d", year, month, day, hour, minute, second);
    us_ = held(us, given);
    if (inRange) return;
    Log::write(std::string("DateTime: fields ") + given + " are out of range; carried to " +
               toString());
}

DateTime DateTime::fromMicroseconds(std::int64_t sinceYearOne) {
    // Clamps without a log line, unlike held().
    if (sinceYearOne < 0) sinceYearOne = 0;
    if (sinceYearOne > kMaxUs) sinceYearOne = kMaxUs;
    return DateTime(sinceYearOne, 0);
}

DateTime DateTime::max() { return DateTime(kMaxUs, 0); }

int DateTime::year() const { return static_cast<int>(civilOf(us_).y); }
int DateTime::month() const { return civilOf(us_).m; }
int DateTime::day() const { return civilOf(us_).d; }
int DateTime::hour() const { return static_cast<int>((us_ / TimeSpan::kHour) % 24); }
int DateTime::minute() const { return static_cast<int>((us_ / TimeSpan::kMinute) % 60); }
int DateTime::second() const { return static_cast<int>((us_ / TimeSpan::kSecond) % 60); }
int DateTime::millisecond() const { return static_cast<int>((us_ / 1000) % 1000); }

int DateTime::dayOfWeek() const {
    // 1970-01-01 was a Thursday.
    const std::int64_t days = us_ / TimeSpan::kDay + kYearOneDays;
    // The remainder can be negative before 1970, so 7 is added before the second modulo. Day 0
    // gives 11 % 7 = 4, and 0001-01-01, day -719162, gives (-3 + 11) % 7 = 1, a Monday.
    return static_cast<int>(((days % 7) + 7 + 4) % 7);
}

DateTime DateTime::operator+(TimeSpan span) const {
    std::int64_t sum = 0;
    // On overflow the sum is put just past the end the span points to, so held() clamps it to that
    // end.
    if (__builtin_add_overflow(us_, span.microseconds(), &sum))
        sum = span.microseconds() < 0 ? -1 : kMaxUs + 1;
    return DateTime(held(sum, "the result of date arithmetic"), 0);
}

std::string DateTime::toString() const {
    const Civil c = civilOf(us_);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", static_cast<int>(c.y), c.m, c.d,
                  hour(), minute(), second());
    return buf;
}

bool DateTime::isLeapYear(int year) {
    // 2000 is a leap year, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::daysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : kDays[month - 1];
}

}  // namespace vh
