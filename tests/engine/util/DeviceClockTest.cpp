/*
 * Checks which time DeviceClock reports, how a local date follows from it and the TZ variable, and
 * how RunningClock moves that time on. A test installs a source function, and Now and LocalDate
 * then read through it. The source and the time zone are process-wide, so the fixture and the
 * TimeZone guard put them back after use. Sources here capture locals by reference and must be
 * replaced before anyone reads the clock after those locals are gone.
 */
#include "support/EngineFixture.hpp"

#include "engine/util/DeviceClock.hpp"
#include "engine/util/RunningClock.hpp"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

using engine::DeviceClock;
using engine::RunningClock;
using namespace std::chrono;

namespace {

DeviceClock::TimePoint Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

// The time zone set for one test, and the one before put back.
class TimeZone {
public:
    explicit TimeZone(const char* zone) {
        // The old value is copied before setenv runs, because the pointer from getenv may not stay
        // valid after the variable changes.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // An empty previous_ means TZ was not set at all, so it is removed instead of being set to an
    // empty text. The tzset call makes the C library take up the restored zone.
    ~TimeZone() {
        if (previous_) {
            ::setenv("TZ", previous_->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

private:
    std::optional<std::string> previous_;
};

class DeviceClockTest : public EngineFixture {
protected:
    ~DeviceClockTest() override { DeviceClock::SetSource({}); }
};

TEST_F(DeviceClockTest, ReadsTheSourceSetElseTheSystemClock) {
    DeviceClock::TimePoint before = DeviceClock::SystemNow();
    EXPECT_GE(DeviceClock::Now(), before);
    DeviceClock::SetSource([] { return Utc(2027, 1, 1, 12); });
    EXPECT_EQ(DeviceClock::Now(), Utc(2027, 1, 1, 12));
    DeviceClock::SetSource({});
    EXPECT_GE(DeviceClock::Now(), before);
}

TEST_F(DeviceClockTest, TheLocalDateFollowsTheDevicesZone) {
    struct Case {
        const char* zone;
        DeviceClock::TimePoint at;
        year_month_day expect;
    };
    // POSIX zone texts count hours west of UTC, so the sign looks reversed: AAA-10 turns 14:00 UTC
    // into 00:00 on the next day, and AAA+5 turns 03:00 into 22:00 on the day before. The 1969
    // case lies 500 ms before the Unix epoch, where rounding towards zero would wrongly give
    // 1970-01-01.
    const Case cases[] = {
        {"UTC0", Utc(2027, 1, 1, 23, 59, 59, 999), year{2027} / 1 / 1},
        {"UTC0", Utc(2027, 1, 2), year{2027} / 1 / 2},
        {"AAA-10", Utc(2027, 1, 1, 14), year{2027} / 1 / 2}, // ten hours east of UTC
        {"AAA+5", Utc(2027, 1, 1, 3), year{2026} / 12 / 31}, // five hours west
        {"UTC0", Utc(1969, 12, 31, 23, 59, 59, 500), year{1969} / 12 / 31},
    };
    for (const Case& c : cases) {
        TimeZone zone(c.zone);
        DeviceClock::SetSource([&c] { return c.at; });
        EXPECT_EQ(DeviceClock::LocalDate(), c.expect) << c.zone;
    }
}

TEST_F(DeviceClockTest, ARunningClockOnSimulatedTimeCrossesMidnightAtItsFrame) {
    RunningClock clock(Utc(2027, 1, 1, 23, 59, 50), RunningClock::Pace::Simulated);
    DeviceClock::SetSource([&clock] { return clock.Now(); });
    TimeZone zone("UTC0");
    EXPECT_EQ(DeviceClock::Now(), Utc(2027, 1, 1, 23, 59, 50));
    // Frames last 1/60 s, so 599 of them reach about 23:59:59.983, still on the first day; one
    // more lands exactly on midnight.
    Frames(599);
    EXPECT_EQ(DeviceClock::LocalDate(), year{2027} / 1 / 1);
    Frames(1);
    EXPECT_EQ(DeviceClock::Now(), Utc(2027, 1, 2)) << "600 frames are 10 s";
    EXPECT_EQ(DeviceClock::LocalDate(), year{2027} / 1 / 2);
}

TEST(RunningClock, StandsAtItsStartWithNoEngineAndRunsOnTheWallClockInAWindow) {
    RunningClock simulated(Utc(2027, 1, 1), RunningClock::Pace::Simulated);
    EXPECT_EQ(simulated.Now(), Utc(2027, 1, 1));
    RunningClock wall(Utc(2027, 1, 1), RunningClock::Pace::Wall);
    DeviceClock::TimePoint first = wall.Now();
    EXPECT_GE(first, Utc(2027, 1, 1));
    std::this_thread::sleep_for(milliseconds(30)); // a sleep lasts at least this long
    EXPECT_GE(wall.Now() - first, milliseconds(30));
}

} // namespace
