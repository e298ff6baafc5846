/*
 * Checks how the stored open date, current streak and longest streak change when a tracker wakes
 * on a given day. A parameterised table seeds the preferences, fixes the clock and then creates
 * the component, because waking is what runs the check. A plain test covers the date text on its
 * own, and a scene fixture repeats the check through loads and reloads while the test moves the
 * day. All the cases share one preference store, so both fixtures empty it before and after each
 * test.
 */
#include "support/EngineFixture.hpp"

#include "engine/util/DeviceClock.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/daily/StreakTracker.hpp"

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

using engine::GameObject;
using engine::PlayerPrefs;
using game::StreakTracker;
using namespace std::chrono;

namespace {

StreakTracker::Date D(int y, unsigned m, unsigned d) { return year{y} / month{m} / day{d}; }

// Local noon of a date, as the device clock gives it, in whatever zone the tests run.
engine::DeviceClock::TimePoint LocalNoon(StreakTracker::Date date) {
    // std::tm counts years from 1900 and months from 0, so 2024-03-10 becomes tm_year 124, tm_mon
    // 2, tm_mday 10. Noon keeps the instant well away from midnight, and tm_isdst of -1 lets
    // mktime work out whether daylight saving applies on that date.
    std::tm local{};
    local.tm_year = static_cast<int>(date.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    local.tm_hour = 12;
    local.tm_isdst = -1;
    return engine::DeviceClock::TimePoint(seconds(std::mktime(&local)));
}

// One row: what is stored before the open, the day of the open, and what must be stored after it.
// A count of 0 is not written at all, so the tracker meets a missing key, as on a first run.
struct StreakCase {
    const char* name;
    std::optional<std::string> lastOpen; // none: no key
    int current;
    int longest;
    StreakTracker::Date today;
    int expectCurrent;
    int expectLongest;
    std::string expectLastOpen;
};

class StreakTableTest : public EngineFixture, public ::testing::WithParamInterface<StreakCase> {
protected:
    // Clearing on both sides keeps a row from reading keys left by an earlier test and from
    // leaving its own to a later one.
    StreakTableTest() { PlayerPrefs::DeleteAll(); }
    ~StreakTableTest() override { PlayerPrefs::DeleteAll(); }
};

TEST_P(StreakTableTest, CountsDaysInARow) {
    const StreakCase& c = GetParam();
    if (c.lastOpen) PlayerPrefs::SetString("LastOpenDate", *c.lastOpen);
    if (c.current) PlayerPrefs::SetInt("CurrentStreak", c.current);
    if (c.longest) PlayerPrefs::SetInt("LongestStreak", c.longest);

    // The clock has to be set before the component is added, since the check reads the day as the
    // tracker wakes. Noon of that day stands for the whole day.
    platform.SetDeviceClock([&c] { return LocalNoon(c.today); });
    StreakTracker* tracker = GameObject::Create("Streak")->AddComponent<StreakTracker>(); // wakes: the check runs

    EXPECT_EQ(PlayerPrefs::GetInt("CurrentStreak"), c.expectCurrent);
    EXPECT_EQ(PlayerPrefs::GetInt("LongestStreak"), c.expectLongest);
    // The component's own field must agree with the stored value, also on the rows where nothing
    // is rewritten.
    EXPECT_EQ(tracker->LongestStreak, c.expectLongest);
    EXPECT_EQ(PlayerPrefs::GetString("LastOpenDate"), c.expectLastOpen);
}

// Each rule has rows on both sides of its edge. From 2024-03-09 to 03-10 is one day, so 4 becomes
// 5 and the longest stays 6, while 6 becomes 7 and lifts the longest to 7. From 03-08 is two days,
// so the streak restarts at 1 and the longest is kept. A stored date later than today stays as it
// is. The first field becomes the test's name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Days, StreakTableTest,
    ::testing::Values(
        StreakCase{"FirstOpenEver", std::nullopt, 0, 0, D(2024, 3, 10), 1, 1, "2024-03-10"},
        StreakCase{"EmptyStoredDateIsAFirstOpen", "", 0, 0, D(2024, 3, 10), 1, 1, "2024-03-10"},
        StreakCase{"NextDay", "2024-03-09", 4, 6, D(2024, 3, 10), 5, 6, "2024-03-10"},
        StreakCase{"NextDaySetsANewLongest", "2024-03-09", 6, 6, D(2024, 3, 10), 7, 7, "2024-03-10"},
        StreakCase{"NextDayOverYearEnd", "2023-12-31", 2, 2, D(2024, 1, 1), 3, 3, "2024-01-01"},
        StreakCase{"NextDayIsLeapDay", "2024-02-28", 2, 5, D(2024, 2, 29), 3, 5, "2024-02-29"},
        StreakCase{"GapOfOneDayRestarts", "2024-03-08", 4, 6, D(2024, 3, 10), 1, 6, "2024-03-10"},
        StreakCase{"GapOverMonthEnd", "2023-02-28", 9, 9, D(2023, 3, 2), 1, 9, "2023-03-02"},
        StreakCase{"SameDayChangesNothing", "2024-03-10", 4, 6, D(2024, 3, 10), 4, 6, "2024-03-10"},
        StreakCase{"ClockWentBackChangesNothing", "2024-03-12", 4, 6, D(2024, 3, 10), 4, 6, "2024-03-12"},
        // A date written in a regional format by an older build, or after a change
        // of region: counted as absent and rewritten, so the streak goes on.
        StreakCase{"RegionalFormatCountsAsAbsent", "03/09/2024 00:00:00", 4, 6, D(2024, 3, 10), 5, 6, "2024-03-10"},
        StreakCase{"DayFirstFormatCountsAsAbsent", "09.03.2024", 0, 0, D(2024, 3, 10), 1, 1, "2024-03-10"},
        StreakCase{"ImpossibleDateCountsAsAbsent", "2024-02-30", 1, 3, D(2024, 3, 10), 2, 3, "2024-03-10"},
        StreakCase{"TrailingTextCountsAsAbsent", "2024-03-09T00:00", 1, 3, D(2024, 3, 10), 2, 3, "2024-03-10"}),
    [](const ::testing::TestParamInfo<StreakCase>& info) { return std::string(info.param.name); });

TEST(StreakDates, ParseAndFormatAreInvariant) {
    EXPECT_EQ(StreakTracker::FormatDate(D(2024, 3, 9)), "2024-03-09");
    // A year below 1000 is padded to four digits, so the text has the same width as the form that
    // is read back.
    EXPECT_EQ(StreakTracker::FormatDate(D(987, 12, 1)), "0987-12-01");
    EXPECT_EQ(StreakTracker::ParseDate("2024-03-09"), D(2024, 3, 9));
    // Each text breaks one part of the form: missing padding, wrong separators, a month of 13, 29
    // February in a common year, a letter among the digits, a leading space. Several are ten
    // characters long, so a length check alone would let them through.
    for (const char* bad : {"", "2024-3-9", "2024/03/09", "20240309xx", "2024-13-01", "2023-02-29", "2024-03-0a",
                            " 2024-03-09"})
        EXPECT_FALSE(StreakTracker::ParseDate(bad).has_value()) << bad;
}

// The check through the component's life: it runs when the scene starts,
// on the day the device clock gives, and again after every reload.
class StreakSceneTest : public EngineFixture {
protected:
    StreakSceneTest() {
        PlayerPrefs::DeleteAll();
        // The lambda reads the member at each call, so assigning to today moves the device clock
        // for the next load.
        platform.SetDeviceClock([this] { return LocalNoon(today); });
        // The builder runs for each load of the scene, so a reload makes a new tracker and its
        // check runs again.
        engine->RegisterScene("Main", [this](engine::Scene&) {
            GameObject::Create("Streak")->AddComponent<StreakTracker>();
        });
    }
    ~StreakSceneTest() override { PlayerPrefs::DeleteAll(); }

    // Looks the tracker up afresh, because a pointer kept from before a reload would belong to the
    // old scene.
    StreakTracker* Tracker() const {
        return engine->ActiveScene().FindRoot("Streak")->GetComponent<StreakTracker>();
    }

    StreakTracker::Date today = D(2024, 3, 10);
};

TEST_F(StreakSceneTest, RunsOnSceneStartWithTheDeviceClock) {
    engine->LoadScene("Main");
    EXPECT_EQ(PlayerPrefs::GetString("LastOpenDate"), "2024-03-10");
    EXPECT_EQ(Tracker()->LongestStreak, 1);
    EXPECT_TRUE(log.Contains("Current Streak: 1"));
    EXPECT_TRUE(log.Contains("Longest Streak: 1"));

    // Reloads on the same day (every death) change nothing.
    log.Clear();
    // The log was emptied just before, so a streak line found afterwards could only come from
    // these reloads.
    engine->ReloadScene();
    engine->ReloadScene();
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentStreak"), 1);
    EXPECT_EQ(Tracker()->LongestStreak, 1);
    EXPECT_FALSE(log.Contains("Current Streak"));

    today = D(2024, 3, 11);
    engine->ReloadScene();
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentStreak"), 2);
    EXPECT_EQ(Tracker()->LongestStreak, 2);
    EXPECT_EQ(PlayerPrefs::GetString("LastOpenDate"), "2024-03-11");
}

// The bad date counts as absent, but the stored counts are still used: the first load turns 3 into
// 4 and writes today's date. The reload then sees the same day, so 4 at the end shows that the
// rewritten date was read and nothing was counted twice.
TEST_F(StreakSceneTest, UnreadableDateIsRewrittenOnce) {
    PlayerPrefs::SetString("LastOpenDate", "10/03/2024");
    PlayerPrefs::SetInt("CurrentStreak", 3);
    PlayerPrefs::SetInt("LongestStreak", 8);
    engine->LoadScene("Main");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "10/03/2024"));
    EXPECT_EQ(Tracker()->LongestStreak, 8) << "the longest streak is known even after a bad date";
    EXPECT_EQ(PlayerPrefs::GetString("LastOpenDate"), "2024-03-10");

    log.Clear();
    engine->ReloadScene();
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "yyyy-MM-dd")) << "the rewritten date reads back";
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentStreak"), 4);
}

} // namespace
