#include "server/leaderboards/LeaderboardConfig.hpp"

#include <gtest/gtest.h>

using namespace server;

namespace {

TEST(LeaderboardConfig, ContentFileHasTheWeekdayBoardsAndDebug) {
    LeaderboardConfig config =
        LeaderboardConfig::Load(std::filesystem::path(DAYLILY_SOURCE_DIR) / "content/backend/leaderboards.json");
    for (const char* day : {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"}) {
        const LeaderboardDefinition* board = config.Find(std::string(day) + "_leaderboard_buckets");
        ASSERT_NE(board, nullptr) << day;
        ASSERT_TRUE(board->reset.Resets()) << day;
        // Weekly on Thursday at 23:30 UTC: the period that holds a Friday began the Thursday before.
        using namespace std::chrono;
        TimePoint friday = sys_days{2025y / 1 / 31};
        EXPECT_EQ(board->reset.PeriodStart(friday), sys_days{2025y / 1 / 30} + hours{23} + minutes{30});
    }
    ASSERT_NE(config.Find("Debug"), nullptr);
    EXPECT_FALSE(config.Find("Debug")->reset.Resets());
    EXPECT_EQ(config.Boards().size(), 8u);
}

TEST(LeaderboardConfig, FaultyFilesAreRefusedWithTheirReason) {
    const std::pair<const char*, const char*> faulty[] = {
        {"not JSON", "{"},
        {"no list", "{}"},
        {"id missing", R"({"leaderboards":[{"reset":{"every":"never"}}]})"},
        {"bad id", R"({"leaderboards":[{"id":"a b","reset":{"every":"never"}}]})"},
        {"twice", R"({"leaderboards":[{"id":"a","reset":{"every":"never"}},{"id":"a","reset":{"every":"never"}}]})"},
        {"no reset", R"({"leaderboards":[{"id":"a"}]})"},
        {"daily", R"({"leaderboards":[{"id":"a","reset":{"every":"day"}}]})"},
        {"bad weekday", R"({"leaderboards":[{"id":"a","reset":{"every":"week","weekday":"Thu","timeUtc":"23:30"}}]})"},
        {"bad time", R"({"leaderboards":[{"id":"a","reset":{"every":"week","weekday":"Thursday","timeUtc":"24:00"}}]})"},
        {"loose time", R"({"leaderboards":[{"id":"a","reset":{"every":"week","weekday":"Thursday","timeUtc":" 1:30"}}]})"},
    };
    for (const auto& [why, text] : faulty) {
        EXPECT_THROW(LeaderboardConfig::Parse(text, "test.json"), std::runtime_error) << why;
    }
    EXPECT_THROW(LeaderboardConfig::Load("/nonexistent/leaderboards.json"), std::runtime_error);
}

} // namespace
