// A post made for a request, in one step with the request's claim, on the
// SQLite file and, on a run with one (tests/support/with_postgres_and_redis.sh),
// on PostgreSQL, whose statement writes the claim in its own terms: either way
// the claim reads back as the standing stored, a repeat writes nothing and
// answers the first claim, and an id kept for another operation is answered
// as it is.

#include "server/postgres/PostgresStorage.hpp"
#include "server/records/SqliteStorage.hpp"
#include "server/records/StoredPost.hpp"
#include "../TestDatabase.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>

namespace {

using namespace server;

constexpr const char* Board = "friday_leaderboard_buckets";
constexpr std::int64_t Period = 2915;
constexpr const char* Operation = "AddPlayerScore";

class PostOnceTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (servertest::TestDatabase::Server()) {
            database_.emplace();
            storage_ = std::make_unique<PostgresStorage>(PostgresStorageSettings{database_->Uri(), 2, std::chrono::seconds(5)});
        } else {
            SqliteStorageSettings settings;
            settings.dataDir = folder_.string();
            storage_ = std::make_unique<SqliteStorage>(settings);
        }
        player_ = storage_->Write([](Records& r) { return *r.AddPlayer("player-one", FromMillis(1000)); });
    }

    Records::PostedOnce Post(double score, const std::string& requestId, TimePoint at) {
        return storage_->WriteStatement([&](Records& r) {
            return r.PostOnce(Board, Period, player_, score, at, requestId, Operation, at);
        });
    }
    /// The post a claim holds; fails the test for text that is not one.
    static StoredPost ClaimedPost(const std::string& claim) {
        const nlohmann::json text = nlohmann::json::parse(claim);
        std::optional<StoredPost> post = StoredPost::Parse(text.at("stored").get<std::string>());
        EXPECT_TRUE(post) << claim;
        return post.value_or(StoredPost{});
    }
    std::optional<BoardStanding> Stored() {
        return storage_->Read([&](Records& r) {
            std::optional<BoardStanding> found;
            r.ForEachRecord(Board, Period, [&](const BoardRecord& record) {
                if (record.player == player_) found = record.standing;
            });
            return found;
        });
    }
    std::optional<RememberedAnswer> Remembered(const std::string& requestId) {
        return storage_->Read([&](Records& r) { return r.Remembered(player_, requestId); });
    }

    TempFolder folder_{"post-once"};
    std::optional<servertest::TestDatabase> database_;
    std::unique_ptr<Storage> storage_;
    std::int64_t player_ = 0;
};

TEST_F(PostOnceTest, TheFirstArrivalStoresTheRecordAndRemembersAClaimOfItsStanding) {
    const Records::PostedOnce first = Post(120.5, "run-1", FromMillis(5000));
    ASSERT_FALSE(first.remembered);
    const StoredPost post = ClaimedPost(first.claim);
    EXPECT_EQ(post.board, Board);
    EXPECT_EQ(post.period, Period);
    EXPECT_EQ(post.player, player_);
    EXPECT_EQ(post.standing.score, 120.5);
    EXPECT_EQ(post.standing.postedAt, FromMillis(5000));
    const std::optional<BoardStanding> stored = Stored();
    ASSERT_TRUE(stored);
    EXPECT_EQ(post.standing.seq, stored->seq);
    EXPECT_EQ(stored->score, 120.5);
    const std::optional<RememberedAnswer> kept = Remembered("run-1");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->operation, Operation);
    EXPECT_EQ(kept->result, first.claim) << "the text a settle expects is the one answered";

    // A lower score of another request: the claim holds the standing kept.
    const Records::PostedOnce lower = Post(90, "run-2", FromMillis(6000));
    ASSERT_FALSE(lower.remembered);
    const StoredPost held = ClaimedPost(lower.claim);
    EXPECT_EQ(held.standing.score, 120.5);
    EXPECT_EQ(held.standing.seq, post.standing.seq);
    EXPECT_EQ(held.standing.postedAt, FromMillis(5000));
}

TEST_F(PostOnceTest, ARepeatWritesNothingAndAnswersWhatTheFirstLeft) {
    const Records::PostedOnce first = Post(50, "run-1", FromMillis(5000));
    const Records::PostedOnce again = Post(75, "run-1", FromMillis(7000));
    ASSERT_TRUE(again.remembered);
    EXPECT_EQ(again.remembered->operation, Operation);
    EXPECT_EQ(again.remembered->result, first.claim);
    EXPECT_TRUE(again.claim.empty());
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->score, 50) << "the repeat's own score is not posted";

    // An id the player used for another operation: answered as kept, nothing posted.
    storage_->Write([&](Records& r) { r.Remember(player_, "grant-1", "AddInventoryItem", "{}", FromMillis(1)); });
    const Records::PostedOnce other = Post(99, "grant-1", FromMillis(8000));
    ASSERT_TRUE(other.remembered);
    EXPECT_EQ(other.remembered->operation, "AddInventoryItem");
    EXPECT_EQ(Stored()->score, 50);
}

TEST_F(PostOnceTest, InsideAnotherWriteItIsUndoneWithIt) {
    EXPECT_THROW(storage_->Write([&](Records& r) {
        r.PostOnce(Board, Period, player_, 10, FromMillis(5000), "run-1", Operation, FromMillis(5000));
        throw std::runtime_error("the outer write fails");
    }),
                 std::runtime_error);
    EXPECT_FALSE(Stored());
    EXPECT_FALSE(Remembered("run-1"));
}

} // namespace
