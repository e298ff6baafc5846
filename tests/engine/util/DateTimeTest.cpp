/*
 * Checks how DateTime parses, formats and steps through dates, using fixed calendar values. Many
 * tests build a value from ISO text with Parse and then compare its ticks, its calendar parts or
 * the text made from it. Text that is refused comes back as an empty optional, so those tests look
 * at has_value instead of catching exceptions. The tests share no state and can run in any order.
 */
#include "engine/util/DateTime.hpp"

#include <gtest/gtest.h>

#include <string>

using engine::DateTime;

namespace {

// A failed parse is recorded with the offending text, and the default DateTime is returned so that
// the test can go on without reading an empty optional.
DateTime Parse(const std::string& text) {
    std::optional<DateTime> t = DateTime::ParseIso8601(text);
    EXPECT_TRUE(t.has_value()) << text;
    return t.value_or(DateTime());
}

TEST(DateTimeTest, TicksCountFromTheFirstDayOfYearOne) {
    EXPECT_EQ(Parse("0001-01-01").Ticks(), 0);
    // 739250 whole days lie between 0001-01-01 and this date, and 739250 * 864000000000 ticks per
    // day gives the number expected.
    EXPECT_EQ(Parse("2024-12-31").Ticks(), 638712000000000000);
    EXPECT_EQ(Parse("2025-06-15").DaysSinceEpoch(), 739416);
    EXPECT_EQ(Parse("2025-01-01T00:00:01Z").Ticks() - Parse("2025-01-01").Ticks(), DateTime::TicksPerSecond);
}

TEST(DateTimeTest, AcceptedIsoFormsAllMeanOneUtcInstant) {
    const DateTime expected = Parse("2025-01-31T23:30:00Z");
    // A form without a zone is read as UTC. An offset is subtracted to reach UTC: 00:30 on 1
    // February at +01:00 is 23:30 on 31 January, and 18:30 at -05:00 is the same instant.
    for (const char* text : {"2025-01-31T23:30:00Z", "2025-01-31T23:30:00", "2025-01-31T23:30", "2025-01-31 23:30:00Z",
                             "2025-01-31t23:30:00z", "2025-01-31T23:30:00.000Z", "2025-02-01T00:30:00+01:00",
                             "2025-02-01T00:30:00+0100", "2025-02-01T00:30:00+01", "2025-01-31T18:30:00-05:00"}) {
        EXPECT_EQ(Parse(text), expected) << text;
    }
    // Seven fraction digits fill a tick exactly, so one tick is 100 ns.
    EXPECT_EQ(Parse("2025-01-31T23:30:00.1234567Z").Ticks() - expected.Ticks(), 1234567);
}

TEST(DateTimeTest, RegionalAndBrokenTextIsRefused) {
    // The last entry is well formed but, once its offset is taken off, falls one hour before year
    // 1, the lowest instant that can be held.
    for (const char* text : {"", "01/02/2025", "2/1/2025", "31.01.2025", "Jan 31 2025", "2025-1-31", "2025-02-30",
                             "2025-13-01", "2025-01-31T24:00:00Z", "2025-01-31T23:60Z", "2025-01-31T23:30:00+25:00",
                             "2025-01-31T23:30:00Zjunk", "2025-01-31T", "2025-01-31T23:30:00.Z", "0000-01-01",
                             "0001-01-01T00:00:00+01:00"}) {
        EXPECT_FALSE(DateTime::ParseIso8601(text).has_value()) << text;
    }
}

TEST(DateTimeTest, CalendarPartsAndWeekdays) {
    struct Case {
        const char* iso;
        const char* invariant;
        const char* weekday;
    };
    for (const Case& c : {Case{"2025-01-31T23:30:00Z", "01/31/2025", "Friday"},
                          Case{"2024-12-31", "12/31/2024", "Tuesday"},
                          Case{"2024-02-29", "02/29/2024", "Thursday"},
                          Case{"0001-01-01", "01/01/0001", "Monday"},
                          Case{"2000-03-01", "03/01/2000", "Wednesday"},
                          Case{"2025-06-15", "06/15/2025", "Sunday"}}) {
        DateTime t = Parse(c.iso);
        EXPECT_EQ(t.ToInvariantDate(), c.invariant) << c.iso;
        EXPECT_EQ(t.DayOfWeekName(), c.weekday) << c.iso;
        // The invariant form carries no time, so it parses to midnight and must be compared with
        // Date(), not with t itself.
        EXPECT_EQ(DateTime::ParseInvariantDate(c.invariant), t.Date()) << c.iso;
    }
}

TEST(DateTimeTest, AddingDaysCrossesMonthsAndYears) {
    EXPECT_EQ(Parse("2025-01-31T23:30:00Z").AddDays(1)->ToInvariantDate(), "02/01/2025");
    EXPECT_EQ(Parse("2024-12-31").AddDays(1)->ToInvariantDate(), "01/01/2025");
    EXPECT_EQ(Parse("2024-02-28").AddDays(1)->ToInvariantDate(), "02/29/2024");
    EXPECT_EQ(Parse("2023-02-28").AddDays(1)->ToInvariantDate(), "03/01/2023");
    // The day after is in year 10000, which is out of range, so the result is empty and does not
    // wrap.
    EXPECT_FALSE(Parse("9999-12-31").AddDays(1).has_value());
}

TEST(DateTimeTest, InvariantForms) {
    DateTime t = Parse("2025-01-05T03:04:05.678Z");
    // This form drops the fraction: 05.678 becomes 05 and is not rounded up to 06.
    EXPECT_EQ(t.ToUniversalSortable(), "2025-01-05 03:04:05Z");
    EXPECT_EQ(t.ToIsoDate(), "2025-01-05");
    EXPECT_EQ(t.ToIso8601(), "2025-01-05T03:04:05.678Z");
    EXPECT_EQ(t.Date().ToIso8601(), "2025-01-05T00:00:00.000Z");
    for (const char* text : {"1/31/2025", "01-31-2025", "02/30/2025", "01/31/25"}) {
        EXPECT_FALSE(DateTime::ParseInvariantDate(text).has_value()) << text;
    }
}

TEST(DateTimeTest, WeekdayNamesIgnoreCase) {
    EXPECT_EQ(DateTime::WeekdayFromName("saturday"), 6);
    EXPECT_EQ(DateTime::WeekdayFromName("SUNDAY"), 0);
    EXPECT_FALSE(DateTime::WeekdayFromName("").has_value());
    EXPECT_FALSE(DateTime::WeekdayFromName("Sun").has_value());
    EXPECT_EQ(DateTime::WeekdayName(7), "");
}

} // namespace

TEST(DateTimeTest, UnixMillisecondsCountFrom1970BothWays) {
    // 2027-01-01T12:00:00.250Z and a time before 1970.
    for (std::int64_t ms : {std::int64_t{1798804800250}, std::int64_t{0}, std::int64_t{-86'400'000}}) {
        std::optional<DateTime> d = DateTime::FromUnixMilliseconds(ms);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->UnixMilliseconds(), ms);
    }
    EXPECT_EQ(DateTime::FromUnixMilliseconds(0)->Year(), 1970);
    EXPECT_EQ(DateTime::FromUnixMilliseconds(1798804800250)->Hour(), 12);
    EXPECT_FALSE(DateTime::FromUnixMilliseconds(-62'135'596'800'001)); // before year 1
}
