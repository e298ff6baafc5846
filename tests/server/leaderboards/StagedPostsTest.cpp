// Posts staged in a batch: each answer ranks the post as it will stand once
// the batch commits (the batch's earlier posts counted), readers see nothing
// of it before, and a job's or the batch's failure takes back what it staged.

#include "server/leaderboards/EntryList.hpp"
#include "server/leaderboards/Leaderboards.hpp"
#include "server/records/SqliteStorage.hpp"
#include "server/time/IsoTime.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace server;

constexpr const char* Friday = "friday_leaderboard_buckets";

class StagedPostsTest : public ::testing::Test {
protected:
    StagedPostsTest()
        : clock_([] { return *IsoTime::Parse("2025-01-29T12:00:00Z"); }),
          boards_(storage_, clock_,
                  LeaderboardConfig::Load(std::filesystem::path(DAYLILY_SOURCE_DIR) / "content/backend/leaderboards.json")) {
        storage_.Write([](Records& r) {
            for (int p = 1; p <= 6; ++p) {
                const std::int64_t player = *r.AddPlayer("p" + std::to_string(p), TimePoint{});
                r.SetDisplayName(player, "Frog#000" + std::to_string(p));
            }
        });
    }
    /// The batch's posts, each answered as (player, score, rank).
    std::vector<std::tuple<std::string, double, std::int64_t>> Stage(
        const std::vector<std::pair<std::int64_t, double>>& posts) {
        std::vector<std::tuple<std::string, double, std::int64_t>> answers;
        // The batch's write stays open: only the ranks' staging is looked at here.
        storage_.Write([&](Records& records) {
            for (const auto& [player, score] : posts) {
                LeaderboardEntry e = boards_.StagePost(records, player, Friday, score);
                answers.emplace_back(e.playerId, e.score, e.rank);
            }
        });
        return answers;
    }
    std::vector<std::pair<std::string, double>> Board() {
        std::vector<std::pair<std::string, double>> out;
        EntryList list;
        if (!boards_.TryWriteScores(Friday, 0, 100, std::nullopt, list)) boards_.WriteScores(Friday, 0, 100, std::nullopt, list);
        for (const LeaderboardEntry& e : list.entries) out.emplace_back(e.playerId, e.score);
        return out;
    }

    SqliteStorage storage_{SqliteStorageSettings{}};
    ServerClock clock_;
    Leaderboards boards_;
};

using Answers = std::vector<std::tuple<std::string, double, std::int64_t>>;
using Ranks = std::vector<std::pair<std::string, double>>;

TEST_F(StagedPostsTest, EachAnswerCountsTheBatchsEarlierPosts) {
    EXPECT_EQ(Stage({{1, 10}, {2, 20}, {1, 30}, {3, 5}, {2, 15}, {4, 20}}),
              (Answers{{"p1", 10, 0}, {"p2", 20, 0}, {"p1", 30, 0}, {"p3", 5, 2}, {"p2", 20, 1}, {"p4", 20, 2}}))
        << "p2's 15 changes nothing; p4's 20 ties p2's and comes later";
    EXPECT_EQ(Board(), Ranks{}) << "nothing shows before the batch commits";
    boards_.ApplyStaged();
    EXPECT_EQ(Board(), (Ranks{{"p1", 30}, {"p2", 20}, {"p4", 20}, {"p3", 5}}));

    // The next batch against the committed ranks.
    EXPECT_EQ(Stage({{3, 25}, {5, 1}, {3, 40}, {2, 10}}),
              (Answers{{"p3", 25, 1}, {"p5", 1, 4}, {"p3", 40, 0}, {"p2", 20, 2}}));
    boards_.ApplyStaged();
    EXPECT_EQ(Board(), (Ranks{{"p3", 40}, {"p1", 30}, {"p2", 20}, {"p4", 20}, {"p5", 1}}));
    EXPECT_EQ(boards_.GetPlayerScore(3, Friday).rank, 0);
    EntryList range;
    boards_.WritePlayerRange(5, Friday, 1, std::nullopt, range);
    EXPECT_EQ(range.entries.size(), 2u);
}

TEST_F(StagedPostsTest, AFailedJobTakesBackOnlyWhatItStaged) {
    Stage({{1, 10}});
    const std::size_t mark = boards_.StagedCount();
    Stage({{2, 50}, {1, 60}});
    boards_.UnstageFrom(mark);
    EXPECT_EQ(Stage({{3, 20}}), (Answers{{"p3", 20, 0}})) << "the undone posts rank nobody";
    EXPECT_EQ(Stage({{1, 15}}), (Answers{{"p1", 15, 1}})) << "p1 stands at its 10 again";
    boards_.ApplyStaged();
    EXPECT_EQ(Board(), (Ranks{{"p3", 20}, {"p1", 15}}));
}

TEST_F(StagedPostsTest, AFailedBatchLeavesTheRanksAsTheyWere) {
    Stage({{1, 10}});
    boards_.ApplyStaged();
    Stage({{1, 99}, {2, 5}});
    boards_.DropStaged();
    EXPECT_EQ(Stage({{2, 7}}), (Answers{{"p2", 7, 1}}));
    boards_.ApplyStaged();
    EXPECT_EQ(Board(), (Ranks{{"p1", 10}, {"p2", 7}}));
}

} // namespace
