// Posts to the ranks in Redis from many callers of one server at once: the
// board ends as the same posts one by one leave it, each post is answered
// with its own entry, posts for a period not yet in Redis that come beside
// posts for a ready one find its ranks made from the records, and a Redis
// that goes away while posts are on their way to it fails them, whose repeats
// then finish them with nothing lost. Only on a run with PostgreSQL and Redis
// (tests/support/with_postgres_and_redis.sh).

#include "../BackendFixture.hpp"

#include "server/records/StorageError.hpp"
#include "server/redis/RedisConnection.hpp"
#include "support/TempFolder.hpp"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <tuple>

extern char** environ;

using namespace server;
using namespace std::chrono_literals;
using servertest::BackendFixture;

namespace {

constexpr const char* Friday = "friday_leaderboard_buckets";
constexpr const char* Saturday = "saturday_leaderboard_buckets";

/// Keeps a Redis busy for `micros` with a script, so that what other clients
/// send meanwhile waits for it: the posts sent then reach it together.
std::thread Busy(const std::string& address, int micros) {
    return std::thread([address, micros] {
        try {
            RedisConnection redis(*RedisAddress::Parse(address), std::chrono::seconds(10));
            redis.Command({"EVAL",
                           "local t = redis.call('TIME') local stop = t[1] * 1000000 + t[2] + tonumber(ARGV[1]) "
                           "repeat t = redis.call('TIME') until t[1] * 1000000 + t[2] >= stop return 1",
                           "0", std::to_string(micros)});
        } catch (const StorageError&) {
            // The Redis was stopped meanwhile.
        }
    });
}

/// A redis-server of the test's own on a unix socket, to stop and start again.
class OwnRedis {
public:
    OwnRedis() { Start(); }
    ~OwnRedis() { Kill(); }
    std::string Address() const { return "unix://" + (folder_ / "redis.sock").string(); }

    void Start() {
        const std::string socket = (folder_ / "redis.sock").string();
        const std::string dir = folder_.path().string();
        std::vector<std::string> words{"redis-server", "--port", "0", "--unixsocket", socket, "--save", "",
                                       "--appendonly", "no", "--dir", dir};
        std::vector<char*> argv;
        for (std::string& w : words) argv.push_back(w.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&pid_, "redis-server", &quiet, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&quiet);
        ASSERT_EQ(spawned, 0) << "redis-server (tools/install-deps.sh)";
        // The socket of a killed one may still be there: answered is ready.
        for (int i = 0; i < 400; ++i) {
            try {
                RedisConnection redis(*RedisAddress::Parse(Address()), std::chrono::seconds(1));
                if (redis.Command({"PING"}).kind == RedisReply::Kind::Status) return;
            } catch (const StorageError&) {
            }
            std::this_thread::sleep_for(10ms);
        }
        FAIL() << "redis-server did not start";
    }
    void Kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    TempFolder folder_{"own-redis"};
    pid_t pid_ = -1;
};

class PostsToRedisAtOnceTest : public BackendFixture {
protected:
    void SetUp() override {
        if (!servertest::OnPostgres()) GTEST_SKIP() << "a run with PostgreSQL and Redis";
    }

    std::vector<std::string> SignIn(int count) {
        std::vector<std::string> tokens;
        for (int i = 0; i < count; ++i) tokens.push_back(NewPlayer());
        return tokens;
    }
    /// (player id, rank, score) of every entry of the board, best first.
    std::vector<std::tuple<std::string, std::int64_t, double>> Board(const std::string& token, const char* board) {
        std::vector<std::tuple<std::string, std::int64_t, double>> rows;
        for (const LeaderboardEntry& e : Api().GetScores(token, board, 0, 1000).results) {
            rows.emplace_back(e.playerId, e.rank, e.score);
        }
        return rows;
    }
};

TEST_F(PostsToRedisAtOnceTest, PostsAtOnceEndAsOneByOneAndEachIsAnsweredWithItsOwnEntry) {
    constexpr int Players = 32;
    constexpr int Threads = 8;
    const std::vector<std::string> tokens = SignIn(Players);
    std::vector<std::string> ids;
    for (const std::string& t : tokens) ids.push_back(PlayerId(t));
    // Every thread posts for every player (one player often from two threads
    // at once), each post a score of its own, so that one by one the board
    // ends with each player's best, no two alike.
    auto score = [](int thread, int player) { return double(((player * 7 + thread * 11) % 64) * 100 + player) + 1 + thread / 10.0; };
    std::vector<double> best(Players, 0);
    for (int p = 0; p < Players; ++p) {
        for (int t = 0; t < Threads; ++t) best[std::size_t(p)] = std::max(best[std::size_t(p)], score(t, p));
    }
    std::atomic<int> wrong{0};
    auto postFromEveryThread = [&](const std::function<void(int thread, int player)>& post) {
        std::vector<std::thread> threads;
        for (int t = 0; t < Threads; ++t) {
            threads.emplace_back([&, t] {
                for (int p = 0; p < Players; ++p) post(t, (p + t * 5) % Players);
            });
        }
        for (std::thread& t : threads) t.join();
    };
    postFromEveryThread([&](int t, int p) {
        const LeaderboardEntry answer = Api().AddPlayerScore(tokens[std::size_t(p)], Friday, score(t, p));
        // Its own player's entry, raised at least to this post's score.
        if (answer.playerId != ids[std::size_t(p)] || answer.score < score(t, p) || answer.score > best[std::size_t(p)] ||
            answer.rank < 0 || answer.rank >= Players) {
            ++wrong;
        }
    });
    EXPECT_EQ(wrong.load(), 0) << "posts answered with another entry than their own";

    std::vector<int> order(Players);
    for (int p = 0; p < Players; ++p) order[std::size_t(p)] = p;
    std::sort(order.begin(), order.end(), [&](int a, int b) { return best[std::size_t(a)] > best[std::size_t(b)]; });
    std::vector<std::tuple<std::string, std::int64_t, double>> expected;
    for (int rank = 0; rank < Players; ++rank) {
        expected.emplace_back(ids[std::size_t(order[std::size_t(rank)])], rank, best[std::size_t(order[std::size_t(rank)])]);
    }
    const auto board = Board(tokens[0], Friday);
    ASSERT_EQ(board, expected);

    // Posts below every best change nothing: each is answered with exactly
    // its player's entry on the board, rank included.
    postFromEveryThread([&](int, int p) {
        const LeaderboardEntry answer = Api().AddPlayerScore(tokens[std::size_t(p)], Friday, 0.5);
        const auto& [id, rank, held] = *std::find_if(board.begin(), board.end(), [&](const auto& row) {
            return std::get<0>(row) == ids[std::size_t(p)];
        });
        if (answer.playerId != id || answer.rank != rank || answer.score != held) ++wrong;
    });
    EXPECT_EQ(wrong.load(), 0) << "an unchanged entry answered otherwise than the board holds it";
    EXPECT_EQ(Board(tokens[0], Friday), expected);
}

TEST_F(PostsToRedisAtOnceTest, PostsForAPeriodNotYetInRedisBesidePostsForAReadyOne) {
    const std::vector<std::string> tokens = SignIn(7);
    // Friday's ranks are in Redis; Saturday's are not, until a post needs them.
    Api().AddPlayerScore(tokens[0], Friday, 100);
    Api().AddPlayerScore(tokens[1], Friday, 90);
    // Posts that come while Redis is busy reach it together, Friday's and
    // Saturday's.
    std::thread busy = Busy(*servertest::TestDatabase::Redis(), 400000);
    std::this_thread::sleep_for(50ms);
    struct Post {
        std::size_t player;
        const char* board;
        double score;
        LeaderboardEntry answer;
    };
    std::vector<Post> posts = {{0, Friday, 10, {}},   {1, Friday, 20, {}},   {2, Friday, 80, {}}, {3, Saturday, 30, {}},
                               {4, Friday, 70, {}},   {5, Saturday, 40, {}}, {6, Friday, 60, {}}};
    std::vector<std::thread> threads;
    for (Post& post : posts) {
        threads.emplace_back([&] { post.answer = Api().AddPlayerScore(tokens[post.player], post.board, post.score); });
    }
    for (std::thread& t : threads) t.join();
    busy.join();

    // The lower posts of the two ranked before change nothing.
    EXPECT_EQ(posts[0].answer.rank, 0);
    EXPECT_EQ(posts[0].answer.score, 100);
    EXPECT_EQ(posts[1].answer.rank, 1);
    EXPECT_EQ(posts[1].answer.score, 90);
    for (const Post& post : posts) {
        EXPECT_EQ(post.answer.playerId, PlayerId(tokens[post.player])) << post.player;
        if (post.player >= 2) {
            EXPECT_EQ(post.answer.score, post.score) << post.player;
        }
    }
    EXPECT_EQ(Board(tokens[0], Friday), (std::vector<std::tuple<std::string, std::int64_t, double>>{
                                            {PlayerId(tokens[0]), 0, 100},
                                            {PlayerId(tokens[1]), 1, 90},
                                            {PlayerId(tokens[2]), 2, 80},
                                            {PlayerId(tokens[4]), 3, 70},
                                            {PlayerId(tokens[6]), 4, 60}}));
    EXPECT_EQ(Board(tokens[0], Saturday), (std::vector<std::tuple<std::string, std::int64_t, double>>{
                                              {PlayerId(tokens[5]), 0, 40}, {PlayerId(tokens[3]), 1, 30}}));
    EXPECT_EQ(Api().GetPlayerScore(tokens[3], Saturday).rank, 1);
}

TEST_F(PostsToRedisAtOnceTest, ARedisGoneWhilePostsAreOnTheirWayFailsThemAndTheirRepeatsFinishThemWithNothingLost) {
    OwnRedis redis;
    Settings().ranksUri = redis.Address();
    const std::vector<std::string> tokens = SignIn(8);
    Api().AddPlayerScore(tokens[0], Friday, 5, "before-0");
    Api().AddPlayerScore(tokens[1], Friday, 50, "before-1");

    // Posts on their way to a busy Redis when it goes, and posts that come after.
    std::thread busy = Busy(redis.Address(), 3000000);
    std::this_thread::sleep_for(50ms);
    std::atomic<int> failed{0};
    std::vector<std::thread> threads;
    for (std::size_t p = 2; p < tokens.size(); ++p) {
        threads.emplace_back([&, p] {
            try {
                Api().AddPlayerScore(tokens[p], Friday, double(p * 10), "post-" + std::to_string(p));
            } catch (const BackendError& e) {
                if (e.Area() == ServiceArea::Leaderboards && e.Kind() == ErrorKind::Failure) ++failed;
            }
        });
    }
    std::this_thread::sleep_for(200ms);
    redis.Kill();
    for (std::thread& t : threads) t.join();
    busy.join();
    EXPECT_EQ(failed.load(), 6) << "every post Redis did not answer failed as a storage failure";

    // A Redis started afresh: the repeats under the same ids finish the posts,
    // their records kept in the storage all along.
    redis.Start();
    for (std::size_t p = 2; p < tokens.size(); ++p) {
        const LeaderboardEntry answer = Api().AddPlayerScore(tokens[p], Friday, double(p * 10), "post-" + std::to_string(p));
        EXPECT_EQ(answer.playerId, PlayerId(tokens[p]));
        EXPECT_EQ(answer.score, double(p * 10));
    }
    std::vector<std::tuple<std::string, std::int64_t, double>> expected;
    // 50 twice: the first to arrive ranks first.
    for (std::size_t p : {7, 6, 1, 5, 4, 3, 2, 0}) {
        expected.emplace_back(PlayerId(tokens[p]), std::int64_t(expected.size()), p == 0 ? 5 : p == 1 ? 50 : double(p * 10));
    }
    EXPECT_EQ(Board(tokens[0], Friday), expected);
    EXPECT_EQ(Api().GetPlayerScore(tokens[3], Friday).rank, 5);
}

} // namespace
