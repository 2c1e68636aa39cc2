/*
 * Checks calendar arithmetic on DateTime and TimeSpan: carries, leap years, out-of-range input,
 * the ends of the calendar and the day of the week. Most tests run a table of cases through a
 * constructor or an add call and compare the six fields one by one, using Fields6 as the plain
 * form of a date. Where logging is part of the behaviour, a ScopedLogRecorder collects the lines,
 * so it has to exist before the dates are made.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/clock/DateTime.h"
#include "engine/core/Log.h"

namespace vh {
namespace {

struct Fields6 {
    int y, mo, d, h, mi, s;
};

// Reads the fields back through the getters, so that a date can be rebuilt from them and compared
// with the one it came from.
Fields6 fieldsOf(const DateTime& t) {
    return {t.year(), t.month(), t.day(), t.hour(), t.minute(), t.second()};
}

// Compares field by field rather than with ==, so a failure shows which field is off and a fault
// in == cannot hide it.
void expectFields(const DateTime& t, Fields6 f) {
    EXPECT_EQ(t.year(), f.y);
    EXPECT_EQ(t.month(), f.mo);
    EXPECT_EQ(t.day(), f.d);
    EXPECT_EQ(t.hour(), f.h);
    EXPECT_EQ(t.minute(), f.mi);
    EXPECT_EQ(t.second(), f.s);
}

TEST(DateTime, ArithmeticCarriesAcrossMonthYearAndLeapBoundaries) {
    struct Case {
        DateTime start;
        double seconds;
        Fields6 expected;
    };
    // The table covers both directions of carry. In the last row 366 days from 31 December 2023
    // reach 31 December 2024, because the span takes in 29 February 2024.
    const Case cases[] = {
        {DateTime(2024, 2, 28, 23, 59, 59), 1, {2024, 2, 29, 0, 0, 0}},     // leap year
        {DateTime(2023, 2, 28, 23, 59, 59), 1, {2023, 3, 1, 0, 0, 0}},      // common year
        {DateTime(2100, 2, 28, 12, 0, 0), 86400, {2100, 3, 1, 12, 0, 0}},   // century, not leap
        {DateTime(2000, 2, 28, 12, 0, 0), 86400, {2000, 2, 29, 12, 0, 0}},  // 400-year leap
        {DateTime(2024, 12, 31, 23, 59, 59), 1, {2025, 1, 1, 0, 0, 0}},
        {DateTime(2024, 1, 31, 10, 0, 0), 24 * 3600, {2024, 2, 1, 10, 0, 0}},
        {DateTime(2024, 3, 1, 0, 0, 0), -1, {2024, 2, 29, 23, 59, 59}},
        {DateTime(2025, 1, 1, 0, 0, 0), -86400, {2024, 12, 31, 0, 0, 0}},
        {DateTime(2024, 4, 30, 23, 30, 0), 90 * 60, {2024, 5, 1, 1, 0, 0}},
        {DateTime(2023, 12, 31, 0, 0, 0), 366.0 * 86400, {2024, 12, 31, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The checks sit in a helper, so a bare failure would point there without saying which row
        // was running; the trace adds the row and lasts until the end of this pass.
        SCOPED_TRACE(c.start.toString() + " + " + std::to_string(c.seconds) + " s");
        expectFields(c.start.addSeconds(c.seconds), c.expected);
    }
    EXPECT_EQ(DateTime(2024, 1, 1).addMinutes(61), DateTime(2024, 1, 1, 1, 1, 0));
    EXPECT_EQ(DateTime(2024, 1, 1).addHours(25), DateTime(2024, 1, 2, 1, 0, 0));
    EXPECT_EQ(DateTime(2024, 2, 1).addDays(29), DateTime(2024, 3, 1));
}

TEST(DateTime, SixFieldsRoundTrip) {
    // Includes the first day and the last whole second the calendar holds, which must pass as
    // ordinary input and not be treated as overflow.
    const Fields6 dates[] = {{2024, 2, 29, 23, 59, 59},  {1, 1, 1, 0, 0, 0},
                             {9999, 12, 31, 23, 59, 59}, {1999, 12, 31, 12, 30, 45},
                             {2023, 6, 15, 7, 8, 9},     {2100, 2, 28, 0, 0, 1}};
    ScopedLogRecorder log;
    for (const Fields6& f : dates) {
        const DateTime t(f.y, f.mo, f.d, f.h, f.mi, f.s);
        const Fields6 back = fieldsOf(t);
        EXPECT_EQ(DateTime(back.y, back.mo, back.d, back.h, back.mi, back.s), t) << t.toString();
        expectFields(t, f);
    }
    EXPECT_TRUE(log.lines().empty()) << "in-range fields must not log";
}

TEST(DateTime, OutOfRangeFieldsAreCarriedAndLogged) {
    struct Case {
        Fields6 given, expected;
    };
    // Fields may be too large, zero or negative. Month 0 is the December before, day 0 is the last
    // day of the month before, and minute 90 becomes 01:30.
    const Case cases[] = {
        {{2024, 13, 1, 0, 0, 0}, {2025, 1, 1, 0, 0, 0}},
        {{2024, 0, 15, 0, 0, 0}, {2023, 12, 15, 0, 0, 0}},
        {{2024, 3, 0, 0, 0, 0}, {2024, 2, 29, 0, 0, 0}},
        {{2023, 2, 29, 0, 0, 0}, {2023, 3, 1, 0, 0, 0}},
        {{2024, 12, 31, 24, 0, 0}, {2025, 1, 1, 0, 0, 0}},
        {{2024, 1, 1, 0, 0, -1}, {2023, 12, 31, 23, 59, 59}},
        {{2024, 1, 1, 0, 90, 0}, {2024, 1, 1, 1, 30, 0}},
    };
    for (const Case& c : cases) {
        // A new recorder for each row keeps the count below to the lines of that row alone.
        ScopedLogRecorder log;
        const Fields6& g = c.given;
        const DateTime t(g.y, g.mo, g.d, g.h, g.mi, g.s);
        SCOPED_TRACE(t.toString());
        expectFields(t, c.expected);
        // This is an ASSERT because the next check reads lines()[0], which must exist.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.lines()[0].find("out of range; carried to " + t.toString()),
                  std::string::npos);
    }
}

TEST(DateTime, ResultsPastTheCalendarAreHeldAtItsEnds) {
    ScopedLogRecorder log;
    EXPECT_EQ(DateTime::max().addSeconds(10), DateTime::max());
    EXPECT_EQ(DateTime(1, 1, 1).addDays(-1), DateTime::min());
    EXPECT_EQ(DateTime(2024, 1, 1).addSeconds(1e300), DateTime::max());
    EXPECT_EQ(DateTime(0, 1, 1), DateTime::min());
    // Four results above were held at an end of the calendar and each must leave at least one
    // line. The bound is a minimum, so a step that logs more than once still passes.
    EXPECT_GE(log.lines().size(), 4u);
    // Non-finite input is no change rather than garbage.
    EXPECT_EQ(DateTime(2024, 1, 1).addSeconds(std::nan("")), DateTime(2024, 1, 1));
}

TEST(TimeSpan, DifferenceHasComponentsAndTotals) {
    const DateTime a(2024, 2, 28, 22, 0, 0);
    // The arguments are days, hours, minutes and seconds: 86400 + 7200 + 180 + 4 = 93784 seconds
    // in total.
    const DateTime b = a + TimeSpan(1, 2, 3, 4);
    const TimeSpan d = b - a;
    EXPECT_EQ(d.days(), 1);
    EXPECT_EQ(d.hours(), 2);
    EXPECT_EQ(d.minutes(), 3);
    EXPECT_EQ(d.seconds(), 4);
    EXPECT_DOUBLE_EQ(d.totalSeconds(), 93784.0);
    EXPECT_DOUBLE_EQ(d.totalHours(), 93784.0 / 3600.0);
    EXPECT_EQ(b, DateTime(2024, 3, 1, 0, 3, 4));  // through the leap day

    // A negative span carries its sign in every component checked here, while its text shows a
    // single minus in front of the whole.
    const TimeSpan back = a - b;
    EXPECT_EQ(back.days(), -1);
    EXPECT_EQ(back.hours(), -2);
    EXPECT_EQ(back.seconds(), -4);
    EXPECT_DOUBLE_EQ(back.totalSeconds(), -93784.0);
    EXPECT_EQ(back.toString(), "-1.02:03:04");
    EXPECT_EQ(TimeSpan::fromMinutes(75).toString(), "01:15:00");
    EXPECT_LT(a, b);
}

TEST(DateTime, DayOfWeek) {
    EXPECT_EQ(DateTime(1970, 1, 1).dayOfWeek(), 4);  // Thursday
    EXPECT_EQ(DateTime(2024, 1, 1).dayOfWeek(), 1);  // Monday
    EXPECT_EQ(DateTime(2024, 2, 29).dayOfWeek(), 4);
    // Days count from Sunday as 0, so Monday is 1 and Thursday 4. The first day of the calendar is
    // a Monday.
    EXPECT_EQ(DateTime(1, 1, 1).dayOfWeek(), 1);
}

}  // namespace
}  // namespace vh
