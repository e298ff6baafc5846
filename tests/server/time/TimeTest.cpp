/*
 * Checks how a text becomes a ClockSetting and how a ServerClock applies one over a base time
 * source. The clocks read a local variable by reference, so a test moves time by changing that
 * variable and asking again. A setting alters what Now answers, while BaseNow goes on giving the
 * source's own time.
 */
#include "server/time/ServerClock.hpp"

#include <gtest/gtest.h>

using namespace server;
using namespace std::chrono;

namespace {

TimePoint Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

TEST(ClockSetting, ParsesRealFixedAndOffsetForms) {
    struct Case {
        const char* text;
        // Empty for a text that must be refused.
        std::optional<ClockSetting::Mode> mode;
        // Compared for Offset cases only.
        milliseconds offset{0};
    };
    const Case cases[] = {
        {"real", ClockSetting::Mode::Real},
        {"2025-01-31T23:59:50Z", ClockSetting::Mode::Fixed},
        {"+90m", ClockSetting::Mode::Offset, minutes{90}},
        {"-2d", ClockSetting::Mode::Offset, -days{2}},
        {"+30s", ClockSetting::Mode::Offset, seconds{30}},
        {"+1h", ClockSetting::Mode::Offset, hours{1}},
        {"90m", std::nullopt},
        {"+m", std::nullopt},
        {"+5y", std::nullopt},
        {"+1.5h", std::nullopt},
        {"+99999999999d", std::nullopt},
        {"tomorrow", std::nullopt},
    };
    for (const Case& c : cases) {
        auto parsed = ClockSetting::Parse(c.text);
        ASSERT_EQ(parsed.has_value(), c.mode.has_value()) << c.text;
        if (!parsed) {
            continue;
        }
        EXPECT_EQ(parsed->mode, *c.mode) << c.text;
        if (parsed->mode == ClockSetting::Mode::Offset) {
            EXPECT_EQ(parsed->offset, c.offset) << c.text;
        }
    }
    EXPECT_EQ(ClockSetting::Parse("2025-01-31T23:59:50Z")->fixed, Utc(2025, 1, 31, 23, 59, 50));
}

TEST(ServerClock, FixedAndOffsetSettingsChangeGameTimeOnly) {
    TimePoint base = Utc(2025, 1, 1, 12);
    ServerClock clock([&] { return base; });
    EXPECT_EQ(clock.Now(), base);

    // Noon less 13 hours is 23:00 the day before, which here also crosses into the previous year.
    clock.SetOffset(hours{-13});
    EXPECT_EQ(clock.Now(), Utc(2024, 12, 31, 23));
    base += minutes{5};
    EXPECT_EQ(clock.Now(), Utc(2024, 12, 31, 23, 5)) << "an offset clock keeps running";

    // Replaces the offset: the answer is exactly 08:00, with no 13 hours taken off.
    clock.SetFixed(Utc(2025, 6, 15, 8));
    base += hours{3};
    EXPECT_EQ(clock.Now(), Utc(2025, 6, 15, 8)) << "a fixed clock stands still";
    EXPECT_EQ(clock.BaseNow(), base);

    clock.Reset();
    EXPECT_EQ(clock.Now(), base);
}

TEST(ServerClock, AStartTimeRunsOnFromTheStart) {
    TimePoint base = Utc(2025, 1, 1, 12);
    ServerClock clock([&] { return base; });
    const ClockSetting start = *ClockSetting::Parse("2025-01-31T23:59:50Z");
    // StartingAt makes the fixed time a running one, measured from the base time given. Set
    // directly, the fixed setting would stay at 23:59:50 and the 15 seconds below would never
    // reach midnight.
    clock.Set(start.StartingAt(clock.BaseNow()));
    EXPECT_EQ(clock.Now(), Utc(2025, 1, 31, 23, 59, 50));
    base += seconds{15};
    EXPECT_EQ(clock.Now(), Utc(2025, 2, 1, 0, 0, 5)) << "midnight comes";
    // Offsets and the real clock are already running clocks.
    EXPECT_EQ(ClockSetting::OffsetBy(hours{2}).StartingAt(base).offset, hours{2});
    EXPECT_EQ(ClockSetting::Real().StartingAt(base).mode, ClockSetting::Mode::Real);
}

} // namespace
