// The server's game time and the device clock on a scripted run's simulated
// time: both start where the run says and cross midnight at the same frame.

#include "../ServicesFixture.hpp"

#include "engine/util/DeviceClock.hpp"
#include "engine/util/RunningClock.hpp"
#include "server/time/IsoTime.hpp"

using servicestest::ServicesFixture;

namespace {

class RunClocksTest : public ServicesFixture {
protected:
    // The clocks are members and exist before this body runs, and the settings are changed ahead
    // of the first use of Backend(). Both callbacks capture this, so they are valid for as long as
    // the fixture lives.
    RunClocksTest()
        : serverClock(At("2027-01-01T23:59:50Z"), engine::RunningClock::Pace::Simulated),
          deviceClock(At("2027-01-01T23:59:55Z"), engine::RunningClock::Pace::Simulated) {
        settings.gameClockSource = [this] { return serverClock.Now(); };
        platform.SetDeviceClock([this] { return deviceClock.Now(); });
    }

    static server::TimePoint At(const char* text) { return *server::IsoTime::Parse(text); }

    engine::RunningClock serverClock;
    engine::RunningClock deviceClock;
};

TEST_F(RunClocksTest, BothCrossMidnightAtTheirFrame) {
    server::ServerClock& server = Backend().Clock();
    EXPECT_EQ(server.Now(), At("2027-01-01T23:59:50Z")) << "before the first frame, the start";
    EXPECT_EQ(engine::DeviceClock::Now(), At("2027-01-01T23:59:55Z"));

    // At 60 frames a second, 299 frames are 4.983 s, which leaves the device clock one frame short
    // of midnight.
    Frames(299);
    EXPECT_EQ(engine::DeviceClock::Now(), At("2027-01-01T23:59:59.983Z"));
    Frames(1);
    EXPECT_EQ(engine::DeviceClock::Now(), At("2027-01-02T00:00:00Z")) << "300 frames are 5 s";

    // The server started five seconds earlier, so it needs 600 frames in all. This brings the
    // total to 599, or 9.983 s.
    Frames(299);
    EXPECT_EQ(server.Now(), At("2027-01-01T23:59:59.983Z"));
    Frames(1);
    EXPECT_EQ(server.Now(), At("2027-01-02T00:00:00Z")) << "600 frames are 10 s";
    EXPECT_EQ(server.BaseNow(), std::chrono::sys_days{std::chrono::year{2025} / 1 / 29})
        << "sessions and rate limits stay on the base clock";
}

TEST_F(RunClocksTest, TheServerReportsItsGameTimeAndSettingsStillApply) {
    StartSignedIn();
    // Signing in has already used some frames, so only the rest up to 600 are run. The call takes
    // further time, which is why the date alone is compared.
    Frames(600 - engine->time().frameCount);
    nlohmann::json result = Await(Suite().CloudCode().CallEndpoint("ReturnServerTime", nlohmann::json::object()));
    EXPECT_EQ(result.at("serverDateTime").get<std::string>().substr(0, 10), "2027-01-02");

    Backend().Clock().SetOffset(std::chrono::hours(-24));
    EXPECT_EQ(Backend().Clock().Now(), serverClock.Now() - std::chrono::hours(24)) << "an offset shifts game time";
    // The offset of -24 hours is still set, yet the result is exactly the fixed time, so a fixed
    // time overrides both source and offset.
    Backend().Clock().SetFixed(At("2025-06-15T08:00:00Z"));
    Frames(10);
    EXPECT_EQ(Backend().Clock().Now(), At("2025-06-15T08:00:00Z")) << "a fixed clock still stands still";
}

} // namespace
