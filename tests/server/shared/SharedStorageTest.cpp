// Two backends on one PostgreSQL database and one Redis, as two daylilyd
// processes run them: one game. A session of one is the other's, and ends on
// both; both rank one board alike, ties by first arrival; ranks lost from Redis
// come back from the records; money and remembered requests hold when both
// take the same player's requests at once. Only on a run with PostgreSQL and
// Redis (tests/support/with_postgres_and_redis.sh).

#include "../BackendFixture.hpp"

#include "server/records/StorageError.hpp"
#include "server/redis/RedisConnection.hpp"

#include <algorithm>
#include <atomic>
#include <thread>

using namespace server;
using servertest::BackendFixture;
using servertest::ExpectError;

namespace {

// Board that the tests here post to and read. It is also part of the Redis key names: the scan for
// period lifetimes below matches the run's prefix, then this name, then ":*:ranked".
constexpr const char* Friday = "friday_leaderboard_buckets";

// Adds a second backend built from the same Settings() as the fixture's Api(), so the two share
// the records and the ranks but no memory of each other's calls. A test writes through one and
// reads through the other to show that an answer comes from the shared stores.
class SharedStorageTest : public BackendFixture {
protected:
    // GTEST_SKIP returns from here, so on a skipped run other_ stays null and the test body does
    // not run. TearDown still runs then, and resetting a null pointer does nothing.
    void SetUp() override {
        if (!servertest::OnPostgres()) GTEST_SKIP() << "a run with PostgreSQL and Redis";
        Api();
        other_ = std::make_unique<Backend>(Settings());
    }
    // The second backend goes first, while the base fixture's members that it works on, such as
    // the database, still exist.
    void TearDown() override { other_.reset(); }

    /// The second server.
    Backend& Other() { return *other_; }

    /// A connection to the run's Redis.
    static RedisConnection Redis() {
        // Both dereferences need a Redis address that is present and parses, so call this only
        // after SetUp has let the test go on.
        return RedisConnection(*RedisAddress::Parse(*servertest::TestDatabase::Redis()), std::chrono::seconds(5));
    }
    /// Removes every key of this test from Redis, as a Redis started afresh has none.
    void ForgetRanks() {
        RedisConnection redis = Redis();
        std::string cursor = "0";
        // SCAN hands out the keys in pages: the cursor starts at "0" and the walk is over when
        // Redis returns "0" again. A page may be empty before that, so the loop looks at the
        // cursor and not at the page's size. Deleting keys between pages is allowed.
        do {
            RedisReply page = redis.Command({"SCAN", cursor, "MATCH", database_->RanksKeyPrefix() + "*", "COUNT", "1000"});
            // An error reply has no two elements to index below. A failed ASSERT leaves only this
            // helper, not the calling test.
            ASSERT_EQ(page.kind, RedisReply::Kind::Array);
            cursor = page.elements[0].text;
            for (const RedisReply& key : page.elements[1].elements) redis.Command({"DEL", key.text});
        } while (cursor != "0");
    }
    // SCAN may return a key more than once, so a count above zero can be too high. Zero is exact,
    // and that is what the tests compare with.
    std::size_t KeysInRedis() {
        RedisConnection redis = Redis();
        std::size_t count = 0;
        std::string cursor = "0";
        do {
            RedisReply page = redis.Command({"SCAN", cursor, "MATCH", database_->RanksKeyPrefix() + "*", "COUNT", "1000"});
            cursor = page.elements[0].text;
            count += page.elements[1].elements.size();
        } while (cursor != "0");
        return count;
    }

    // The fields of a leaderboard entry that must be the same on both servers. The defaulted
    // comparison takes scores by exact equality, with no tolerance, and tells a missing name from
    // an empty one.
    struct Row {
        std::string playerId;
        std::optional<std::string> name;
        std::int64_t rank;
        double score;
        friend bool operator==(const Row&, const Row&) = default;
    };
    // Keeps the order of the entries, so comparing two results also compares how they are sorted.
    static std::vector<Row> Rows(const std::vector<LeaderboardEntry>& entries) {
        std::vector<Row> rows;
        for (const LeaderboardEntry& e : entries) rows.push_back({e.playerId, e.playerName, e.rank, e.score});
        return rows;
    }

    std::unique_ptr<Backend> other_;
};

TEST_F(SharedStorageTest, ASessionOfOneServerWorksOnTheOtherAndSigningOutEndsItOnBoth) {
    // The sign-in gives two tokens: the session token, which signing out ends, and the resume
    // token, which still finds the same player at the end of the test.
    SignInResult player = Api().SignInAnonymously(std::nullopt);
    EXPECT_EQ(Other().GetPlayerInfo(player.sessionToken).playerId, player.playerId);
    Api().SaveData(player.sessionToken, {{"k", "v"}});
    EXPECT_EQ(Other().LoadData(player.sessionToken, {"k"}).at("k"), "v");
    // Both servers have just checked the token; one signs it out.
    Other().SignOut(player.sessionToken);
    // A server that went on trusting its own earlier check would still answer here, since the
    // sign-out went to the other one. The leaderboard call after it shows that the refusal is not
    // limited to the authentication calls.
    ExpectError([&] { Api().GetPlayerInfo(player.sessionToken); }, ServiceArea::Authentication,
                ErrorKind::Unauthorized);
    ExpectError([&] { Api().GetScores(player.sessionToken, Friday, 0, 10); }, ServiceArea::Leaderboards,
                ErrorKind::Unauthorized);
    EXPECT_EQ(Api().SignInAnonymously(player.resumeToken).playerId, player.playerId) << "the device comes back";
}

TEST_F(SharedStorageTest, BothServersRankOneBoardWithTiesByFirstArrival) {
    // Posts alternate between the servers; equal scores rank by arrival.
    const std::vector<double> scores = {50, 70, 50, 70, 50, 0.30000000000000004, 1e-9, 70};
    std::vector<std::string> tokens;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // Even posts go to the first server, odd ones to the second.
        Backend& server = i % 2 == 0 ? Api() : Other();
        tokens.push_back(server.SignInAnonymously(std::nullopt).sessionToken);
        server.UpdateDisplayName(tokens.back(), "Frog" + std::to_string(i));
        server.AddPlayerScore(tokens.back(), Friday, scores[i]);
    }
    // The 70s are posts 1, 3 and 7, the 50s are posts 0, 2 and 4, then come post 5 with about 0.3
    // and post 6 with 1e-9.
    const std::vector<std::size_t> order = {1, 3, 7, 0, 2, 4, 5, 6}; // posts, best first
    std::vector<LeaderboardEntry> top = Api().GetScores(tokens[0], Friday, 0, 10).results;
    ASSERT_EQ(top.size(), order.size());
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        SCOPED_TRACE(rank);
        EXPECT_EQ(top[rank].playerId, PlayerId(tokens[order[rank]]));
        EXPECT_EQ(top[rank].score, scores[order[rank]]) << "scores keep every bit";
        // Ranks count from 0, so the best player has rank 0.
        EXPECT_EQ(top[rank].rank, std::int64_t(rank));
    }
    EXPECT_EQ(Rows(Other().GetScores(tokens[1], Friday, 0, 10).results), Rows(top));
    // Post 2 is at rank 4, and a range of 1 takes one neighbour on each side: ranks 3, 4 and 5,
    // all of them 50s.
    EXPECT_EQ(Rows(Other().GetPlayerRange(tokens[2], Friday, 1)), Rows({top[3], top[4], top[5]}));
    EXPECT_EQ(Api().GetPlayerScore(tokens[4], Friday).rank, 5);
    // A lower score changes nothing; a higher one moves the player up on both servers.
    EXPECT_EQ(Other().AddPlayerScore(tokens[6], Friday, 0).rank, 7);
    // 60 falls below the three 70s at ranks 0 to 2 and above the 50s, hence rank 3. The post
    // before it, a 0, left the player last with 1e-9.
    EXPECT_EQ(Other().AddPlayerScore(tokens[6], Friday, 60).rank, 3);
    EXPECT_EQ(Api().GetPlayerScore(tokens[6], Friday).rank, 3);
}

TEST_F(SharedStorageTest, RanksLostFromRedisAreRebuiltFromTheRecords) {
    std::vector<std::string> tokens;
    for (int i = 0; i < 30; ++i) {
        tokens.push_back(NewPlayer());
        Api().UpdateDisplayName(tokens.back(), "Player" + std::to_string(i));
        // Thirty players share the scores 0 to 6. Players 6, 13, 20 and 27 get the 6s, and player
        // 0 gets a 0.
        Api().AddPlayerScore(tokens.back(), Friday, double(i % 7)); // many ties
    }
    const std::vector<Row> before = Rows(Api().GetScores(tokens[0], Friday, 0, 100).results);
    // Player 10 has a 3 and stands at rank 13: twelve players have more, and player 3 came earlier
    // with the same score. The range covers ranks 10 to 16, so it cuts through one group of ties
    // and holds another whole.
    const std::vector<Row> around = Rows(Api().GetPlayerRange(tokens[10], Friday, 3));
    ForgetRanks();
    // Without this check, ranks that had survived would let the comparisons below pass with
    // nothing rebuilt.
    ASSERT_EQ(KeysInRedis(), 0u);
    // Either server rebuilds them at its first read, names included.
    EXPECT_EQ(Rows(Other().GetPlayerRange(tokens[10], Friday, 3)), around);
    EXPECT_EQ(Rows(Api().GetScores(tokens[0], Friday, 0, 100).results), before);
    // A post right after a loss counts the whole board too.
    ForgetRanks();
    // Player 0 was the first on the board, yet comes after the four 6s, because ties go by when
    // the score was reached. Had the post gone into an empty ranking, the rank would be 0.
    EXPECT_EQ(Other().AddPlayerScore(tokens[0], Friday, 6).rank, 4) << "after the four earlier 6s";
    EXPECT_EQ(Api().GetScores(tokens[0], Friday, 0, 100).total, 30);
}

TEST_F(SharedStorageTest, ANameChangedOnOneServerShowsInTheOthersListsFromItsNextRead) {
    const std::string token = NewPlayer();
    // The call returns the name as the server keeps it, so the checks compare with that and not
    // with the text sent.
    const std::string before = Api().UpdateDisplayName(token, "Before");
    Api().AddPlayerScore(token, Friday, 10);
    // The other server has read the lists, names and all, before the change.
    EXPECT_EQ(Other().GetScores(token, Friday, 0, 10).results.at(0).playerName, before);
    EXPECT_EQ(Other().GetPlayerRange(token, Friday, 5).at(0).playerName, before);
    const std::string after = Api().UpdateDisplayName(token, "After");
    // If both names came out the same, the reads below would pass even with a stale name.
    ASSERT_NE(after, before);
    EXPECT_EQ(Other().GetScores(token, Friday, 0, 10).results.at(0).playerName, after);
    EXPECT_EQ(Other().GetPlayerRange(token, Friday, 5).at(0).playerName, after);
    EXPECT_EQ(Api().GetScores(token, Friday, 0, 10).results.at(0).playerName, after);
    // A Redis started afresh (no token, no names) is read anew too.
    ForgetRanks();
    EXPECT_EQ(Other().GetScores(token, Friday, 0, 10).results.at(0).playerName, after);
}

TEST_F(SharedStorageTest, APastPeriodWithoutEntriesLeavesNothingInRedis) {
    std::string token = NewPlayer();
    for (const char* at : {"2024-06-07T12:00:00Z", "2001-01-05T12:00:00Z", "0001-01-05T12:00:00Z"}) {
        // An empty period is a normal answer for the list, with a total of 0, while asking for one
        // player's score in it is a NotFound error.
        EXPECT_EQ(Api().GetScores(token, Friday, 0, 10, servertest::At(at)).total, 0) << at;
        ExpectError([&] { Api().GetPlayerScore(token, Friday, servertest::At(at)); }, ServiceArea::Leaderboards,
                    ErrorKind::NotFound);
    }
    // Counts keys under the whole prefix of this test, so a marker left behind for an empty period
    // would fail it as well as a ranking would.
    EXPECT_EQ(KeysInRedis(), 0u);
}

TEST_F(SharedStorageTest, APastPeriodsRanksGoFromRedisInTimeAndTheCurrentOnesStay) {
    // A copy taken before the clock moves; the reads below use it to name the past period.
    const server::TimePoint lastWeek = *now_;
    Api().AddPlayerScore(NewPlayer(), Friday, 5);
    Advance(std::chrono::hours(24 * 7));
    const std::string token = NewPlayer(); // a session of last week may have ended
    Api().AddPlayerScore(token, Friday, 9);
    // Last week's ranks were made while it was current; its first read since
    // it passed starts their time.
    EXPECT_EQ(Other().GetScores(token, Friday, 0, 10, lastWeek).results.at(0).score, 5);
    EXPECT_EQ(Api().GetScores(token, Friday, 0, 10).results.at(0).score, 9);
    EXPECT_EQ(Api().GetScores(token, Friday, 0, 10, lastWeek).total, 1) << "read again, still there";
    RedisConnection redis = Redis();
    std::vector<std::int64_t> lifetimes;
    std::string cursor = "0";
    do {
        // The pattern finds one key for each period of this board, so two are expected: last
        // week's and the current one.
        RedisReply page =
            redis.Command({"SCAN", cursor, "MATCH", database_->RanksKeyPrefix() + Friday + ":*:ranked", "COUNT", "1000"});
        cursor = page.elements[0].text;
        // PTTL gives the time left in milliseconds, or -1 for a key that does not expire.
        for (const RedisReply& key : page.elements[1].elements) lifetimes.push_back(redis.Command({"PTTL", key.text}).integer);
    } while (cursor != "0");
    // SCAN returns keys in no set order. Sorting puts the -1 of the key without an expiry first.
    std::sort(lifetimes.begin(), lifetimes.end());
    ASSERT_EQ(lifetimes.size(), 2u);
    EXPECT_EQ(lifetimes[0], -1) << "the current period's ranks stay";
    EXPECT_GT(lifetimes[1], 0) << "last week's go";
    // At most 61 minutes, which is 3,660,000 milliseconds.
    EXPECT_LE(lifetimes[1], std::chrono::milliseconds(std::chrono::hours(1) + std::chrono::minutes(1)).count());
}

TEST_F(SharedStorageTest, MoneyHoldsWhenBothServersTakeOnePlayersPurchasesAtOnce) {
    const std::string token = NewPlayer();
    Api().SetBalance(token, "COIN", 1000); // ten ad skippers at 100 coins
    std::atomic<int> bought{0};
    std::atomic<int> refused{0};
    std::vector<std::thread> buyers;
    for (int t = 0; t < 8; ++t) {
        // The thread number is captured by value because the loop changes it while the threads
        // run. The rest is captured by reference and outlives them, since they are joined below.
        buyers.emplace_back([&, t] {
            Backend& server = t % 2 == 0 ? Api() : Other();
            for (int i = 0; i < 4; ++i) {
                try {
                    server.MakeVirtualPurchase(token, "BUY_REPLACE_AD");
                    ++bought;
                } catch (const BackendError& e) {
                    // Lack of money is the only refusal allowed. A clash between the two servers
                    // that reached the caller as another error would fail here.
                    EXPECT_EQ(e.Reason(), EconomyReason::InsufficientBalance) << e.what();
                    ++refused;
                }
            }
        });
    }
    for (std::thread& t : buyers) t.join();
    // Eight threads with four tries each make 32 attempts: 10 are paid for and the other 22
    // refused.
    EXPECT_EQ(bought, 10);
    EXPECT_EQ(refused, 22);
    EXPECT_EQ(Other().GetBalances(token)[0].balance, 0);
    // The limit of 100 is well above 10, so items granted without payment would show in the count.
    EXPECT_EQ(Api().GetInventory(token, std::nullopt, 100).items.size(), 10u) << "every purchase paid is granted";
}

TEST_F(SharedStorageTest, ARequestThatReachesBothServersAtOnceActsOnce) {
    const std::string token = NewPlayer();
    // Whether the two calls really overlap depends on thread timing, so it is tried ten times,
    // with new ids each round so that no earlier answer is reused.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const std::string id = "grant-" + std::to_string(round);
        InventoryInstance first, second;
        std::thread a([&] { first = Api().AddInventoryItem(token, "WARP_TICKET", std::nullopt, id); });
        std::thread b([&] { second = Other().AddInventoryItem(token, "WARP_TICKET", std::nullopt, id); });
        a.join();
        b.join();
        EXPECT_EQ(first.instanceId, second.instanceId) << "the first answer, twice";
        const std::string postId = "post-" + std::to_string(round);
        LeaderboardEntry p, q;
        // Each round posts a higher score than the last, so the post changes the record every
        // time.
        std::thread c([&] { p = Api().AddPlayerScore(token, Friday, 10 + round, postId); });
        std::thread d([&] { q = Other().AddPlayerScore(token, Friday, 10 + round, postId); });
        c.join();
        d.join();
        EXPECT_EQ(p.score, q.score);
        EXPECT_EQ(p.rank, q.rank);
    }
    // One ticket for each round; if both servers had acted, there would be 20.
    EXPECT_EQ(Api().GetInventory(token, std::nullopt, 100).items.size(), 10u);
    EXPECT_EQ(Other().GetPlayerScore(token, Friday).score, 19);
}

TEST_F(SharedStorageTest, ARanksAddressThatIsNotOneOrAnswersNothingStopsTheStart) {
    BackendSettings wrong = Settings();
    wrong.ranksUri = "redis://localhost";
    EXPECT_THROW(Backend{wrong}, std::runtime_error);
    // This address is well formed, but no socket exists at that path, so the failure is a
    // StorageError from connecting and not a complaint about the address.
    wrong.ranksUri = "unix://" + (folder_ / "no-redis.sock").string();
    EXPECT_THROW(Backend{wrong}, StorageError);
    wrong.ranksUri.clear();
    EXPECT_THROW(Backend{wrong}, std::runtime_error) << "records shared by servers are ranked in Redis";
}

} // namespace
