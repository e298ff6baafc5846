/*
 * Checks how a leaderboard file becomes boards, and which files are turned down. The first test
 * loads the file the backend ships with through Load, looks boards up by id with Find and asks
 * their reset rule for period bounds at chosen instants. The second hands small faulty texts to
 * Parse, each wrong in one respect, and expects a std::runtime_error.
 */
#include "server/leaderboards/LeaderboardConfig.hpp"

#include <gtest/gtest.h>

using namespace server;

namespace {

TEST(LeaderboardConfig, ContentFileHasTheWeekdayBoardsAndDebug) {
    LeaderboardConfig config =
        LeaderboardConfig::Load(std::filesystem::path(DAYLILY_SOURCE_DIR) / "content/backend/leaderboards.json");
    // Weekly at 00:00 UTC of the board's own weekday: a period holds exactly
    // one day's map, from its first second to its last (2025-01-27 is a Monday).
    using namespace std::chrono;
    const char* days[] = {"monday", "tuesday", "wednesday", "thursday", "friday", "saturday", "sunday"};
    for (int i = 0; i < 7; ++i) {
        const LeaderboardDefinition* board = config.Find(std::string(days[i]) + "_leaderboard_buckets");
        // Stops the test on a missing board, since the lines below dereference the pointer.
        ASSERT_NE(board, nullptr) << days[i];
        ASSERT_TRUE(board->reset.Resets()) << days[i];
        // The local array hides the chrono type of the same name, hence the qualified
        // std::chrono::days. Index 0 gives Monday 2025-01-27, index 6 Sunday 2025-02-02.
        const TimePoint dayStart = sys_days{2025y / 1 / 27} + std::chrono::days{i};
        const TimePoint dayEnd = dayStart + hours{24} - seconds{1};
        EXPECT_EQ(board->reset.PeriodStart(dayStart), dayStart) << days[i];
        EXPECT_EQ(board->reset.PeriodStart(dayEnd), dayStart) << days[i];
        // For Monday's board the last second of 2025-01-27 belongs to a period ending at
        // 2025-02-03 00:00, a full week after its start.
        EXPECT_EQ(board->reset.PeriodEnd(dayEnd), dayStart + hours{24 * 7}) << days[i];
    }
    ASSERT_NE(config.Find("Debug"), nullptr);
    EXPECT_FALSE(config.Find("Debug")->reset.Resets());
    // Seven weekday boards and Debug; a board added to the file must be counted here too.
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
        // The label serves only to name the failing text; the wording of the error itself is not
        // compared.
        EXPECT_THROW(LeaderboardConfig::Parse(text, "test.json"), std::runtime_error) << why;
    }
    EXPECT_THROW(LeaderboardConfig::Load("/nonexistent/leaderboards.json"), std::runtime_error);
}

} // namespace
