// The boards' ranks against Redis's own sorted sets, operation by operation:
// both kinds of board (ranked in this process's memory on the SQLite file, and
// ranked in Redis on PostgreSQL) take the same random stream of posts, with
// many equal scores, and every answer (a post's rank, top-N pages, the range
// around a player) must be what a plain sorted set says. The sorted set knows
// nothing of this backend's encoding: each entry's score is the board score
// times 2^21 plus the room left below 2^21 by its arrival, so a higher score
// ranks first and, on equal scores, the earlier post. Only on a run with
// Redis (tests/support/with_postgres_and_redis.sh).

#include "../BackendFixture.hpp"

#include "server/redis/RedisConnection.hpp"

#include <cmath>
#include <random>

using namespace server;
using servertest::BackendFixture;

namespace {

constexpr const char* Friday = "friday_leaderboard_buckets";
/// Room for this many improving posts below each board score.
constexpr double Arrivals = 2097152.0; // 2^21

class RanksAgainstRedisTest : public BackendFixture {
protected:
    void SetUp() override {
        if (!servertest::TestDatabase::Redis()) GTEST_SKIP() << "a run with Redis";
        redis_.emplace(*RedisAddress::Parse(*servertest::TestDatabase::Redis()), std::chrono::seconds(5));
    }
    void TearDown() override {
        if (redis_) redis_->Command({"DEL", reference_});
    }

    RedisReply Ask(const std::vector<std::string>& words) {
        std::vector<std::string_view> views(words.begin(), words.end());
        RedisReply reply = redis_->Command(views);
        EXPECT_NE(reply.kind, RedisReply::Kind::Error) << reply.text;
        return reply;
    }

    struct Expected {
        std::string playerId;
        double score;
    };
    /// Entries of the reference's ranks [first, last].
    std::vector<Expected> Reference(std::int64_t first, std::int64_t last) {
        std::vector<Expected> out;
        RedisReply r = Ask({"ZREVRANGE", reference_, std::to_string(first), std::to_string(last), "WITHSCORES"});
        for (std::size_t i = 0; i + 1 < r.elements.size(); i += 2) {
            out.push_back({r.elements[i].text, std::floor(std::stod(r.elements[i + 1].text) / Arrivals)});
        }
        return out;
    }
    std::int64_t ReferenceRank(const std::string& playerId) {
        return Ask({"ZREVRANK", reference_, playerId}).integer;
    }
    static void ExpectSame(const std::vector<LeaderboardEntry>& got, const std::vector<Expected>& want,
                           std::int64_t first) {
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].playerId, want[i].playerId) << "at rank " << first + std::int64_t(i);
            EXPECT_EQ(got[i].score, want[i].score);
            EXPECT_EQ(got[i].rank, first + std::int64_t(i));
        }
    }

    /// The stream on one backend: `posts` posts of `players` players, a read
    /// after every tenth; `midway` runs once halfway.
    void Run(Backend& backend, int players, int posts, const std::function<void()>& midway) {
        std::mt19937_64 random(20270103);
        std::vector<std::string> tokens, ids;
        std::vector<double> best(std::size_t(players), -1);
        for (int p = 0; p < players; ++p) {
            SignInResult s = backend.SignInAnonymously(std::nullopt);
            tokens.push_back(s.sessionToken);
            ids.push_back(s.playerId);
        }
        std::int64_t arrivals = 0;
        std::int64_t ranked = 0;
        for (int i = 0; i < posts; ++i) {
            if (i == posts / 2) midway();
            const std::size_t p = random() % std::size_t(players);
            const double score = double(random() % 200);
            if (score > best[p]) {
                if (best[p] < 0) ++ranked;
                best[p] = score;
                ++arrivals;
                Ask({"ZADD", reference_, std::to_string(score * Arrivals + (Arrivals - 1 - double(arrivals))), ids[p]});
            }
            const LeaderboardEntry posted = backend.AddPlayerScore(tokens[p], Friday, score);
            ASSERT_EQ(posted.rank, ReferenceRank(ids[p])) << "post " << i;
            ASSERT_EQ(posted.score, best[p]);
            if (i % 10 != 9) continue;
            SCOPED_TRACE("after post " + std::to_string(i));
            const std::int64_t offset = std::int64_t(random() % std::uint64_t(ranked + 5));
            const std::int64_t limit = 1 + std::int64_t(random() % 60);
            LeaderboardPage page = backend.GetScores(tokens[0], Friday, offset, limit);
            EXPECT_EQ(page.total, ranked);
            ExpectSame(page.results, Reference(offset, offset + limit - 1), offset);
            const std::size_t q = random() % std::size_t(players);
            if (best[q] < 0) continue;
            const std::int64_t range = std::int64_t(random() % 25);
            const std::int64_t rank = ReferenceRank(ids[q]);
            const std::int64_t first = std::max<std::int64_t>(0, rank - range);
            ExpectSame(backend.GetPlayerRange(tokens[q], Friday, range), Reference(first, rank + range), first);
            EXPECT_EQ(backend.GetPlayerScore(tokens[q], Friday).rank, rank);
        }
    }

    std::optional<RedisConnection> redis_;
    const std::string reference_ = "reference:" + folder_.path().filename().string();
};

TEST_F(RanksAgainstRedisTest, TheMemoryRankedBoardOnTheSqliteFile) {
    BackendSettings sqlite = Settings();
    sqlite.databaseUri.clear();
    sqlite.ranksUri.clear();
    sqlite.dataDir = (folder_ / "sqlite").string();
    Backend backend(sqlite);
    Run(backend, 300, 10000, [] {});
}

TEST_F(RanksAgainstRedisTest, TheRedisRankedBoardOnPostgres) {
    if (!servertest::OnPostgres()) GTEST_SKIP() << "a run with PostgreSQL";
    // Halfway Redis loses the board's keys: they are rebuilt from the records.
    Run(Api(), 300, 10000, [&] {
        RedisConnection redis(*RedisAddress::Parse(Settings().ranksUri), std::chrono::seconds(5));
        const std::string base = database_->RanksKeyPrefix() + Friday;
        RedisReply keys = redis.Command({"KEYS", base + ":*"});
        ASSERT_FALSE(keys.elements.empty());
        for (const RedisReply& key : keys.elements) redis.Command({"DEL", key.text});
    });
}

} // namespace
