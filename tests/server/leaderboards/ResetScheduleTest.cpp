#include "server/leaderboards/ResetSchedule.hpp"
#include "server/time/IsoTime.hpp"

#include <gtest/gtest.h>

using namespace server;
using namespace std::chrono;

namespace {

TimePoint At(const char* iso) { return *IsoTime::Parse(iso); }

TEST(ResetSchedule, WeeklyThursdayAt2330StartsEachPeriod) {
    ResetSchedule weekly = ResetSchedule::Weekly(Thursday, hours{23} + minutes{30});
    struct Case {
        const char* now;
        const char* periodStart;
    };
    const Case cases[] = {
        {"2025-01-29T12:00:00Z", "2025-01-23T23:30:00Z"}, // Wednesday
        {"2025-01-30T23:29:59.999Z", "2025-01-23T23:30:00Z"}, // Thursday, just before the reset
        {"2025-01-30T23:30:00Z", "2025-01-30T23:30:00Z"}, // the reset itself opens the new period
        {"2025-01-31T00:00:00Z", "2025-01-30T23:30:00Z"}, // Friday
        {"2025-02-05T23:59:59Z", "2025-01-30T23:30:00Z"}, // Wednesday night
        {"2025-02-06T23:30:00Z", "2025-02-06T23:30:00Z"},
        {"2024-12-31T10:00:00Z", "2024-12-26T23:30:00Z"}, // across the year
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsoTime::Format(weekly.PeriodStart(At(c.now))), IsoTime::Format(At(c.periodStart))) << c.now;
        EXPECT_EQ(*weekly.PeriodEnd(At(c.now)), At(c.periodStart) + weeks{1}) << c.now;
    }
}

TEST(ResetSchedule, NeverResettingBoardsHaveOnePeriod) {
    ResetSchedule never = ResetSchedule::Never();
    EXPECT_FALSE(never.Resets());
    EXPECT_EQ(never.PeriodStart(At("2025-01-29T12:00:00Z")), never.PeriodStart(At("2031-07-01T00:00:00Z")));
    EXPECT_FALSE(never.PeriodEnd(At("2025-01-29T12:00:00Z")));
}

} // namespace
