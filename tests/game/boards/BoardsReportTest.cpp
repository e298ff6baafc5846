// The boards' fields of the run report: the day's board and whether tomorrow's
// map is under way go into the day the day's section wrote, in their places,
// and the boards make up no day of their own.
#include "../daily/DailyMapFixture.hpp"

#include "game/boards/BoardsReport.hpp"
#include "game/daily/DayReport.hpp"

#include <string>
#include <vector>

namespace {

class BoardsReportTest : public dailytest::DailyMapFixture {
protected:
    /// 2025-01-31 is a Friday.
    void StartOnFriday() {
        SetServerTime("2025-01-31T10:00:00Z");
        StartGame();
        ASSERT_TRUE(RunUntil([&] { return days && days->IsGameOpenDateKnown(); }));
    }
    static std::vector<std::string> KeysOf(const engine::JsonValue& object) {
        std::vector<std::string> keys;
        for (const auto& item : object.items()) keys.push_back(item.key());
        return keys;
    }
};

TEST_F(BoardsReportTest, TheDaysBoardStandsInTheDayInItsPlace) {
    StartOnFriday();
    engine::JsonValue report = engine::JsonValue::object();
    game::WriteDayReport(report);
    game::WriteBoardsReport(report);

    EXPECT_EQ(KeysOf(report), (std::vector<std::string>{"day", "board"}));
    EXPECT_EQ(KeysOf(report["day"]), (std::vector<std::string>{"serverDate", "tomorrowsDate", "weekDay", "leaderboardId",
                                                               "seed", "tomorrowsSeed", "countdown", "tomorrowsMap"}));
    EXPECT_EQ(report["day"]["weekDay"], "Friday");
    EXPECT_EQ(report["day"]["leaderboardId"], "friday_leaderboard_buckets");
    EXPECT_EQ(report["day"]["tomorrowsMap"], false);
}

TEST_F(BoardsReportTest, WithoutADayTheBoardsLeaveTheDayAlone) {
    StartOnFriday();
    engine::JsonValue noDay = engine::JsonValue::object();
    game::WriteBoardsReport(noDay);
    EXPECT_FALSE(noDay.contains("day"));
    EXPECT_TRUE(noDay.contains("board"));

    engine::JsonValue nullDay = {{"day", nullptr}};
    game::WriteBoardsReport(nullDay);
    EXPECT_TRUE(nullDay["day"].is_null());
}

} // namespace
