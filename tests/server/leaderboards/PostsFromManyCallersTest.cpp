// Posts from many threads at once go through batches (one commit for many):
// each post is answered with its own player's standing, the board ends ranked
// as the same posts made one by one leave it, and after a restart every
// answered post is still there.

#include "../BackendFixture.hpp"

#include <algorithm>
#include <map>
#include <random>
#include <thread>
#include <tuple>

using namespace server;
using servertest::BackendFixture;

namespace {

constexpr const char* Friday = "friday_leaderboard_buckets";
constexpr int Players = 48;
constexpr int PostsEach = 6;
constexpr int Threads = 8;

/// (player's number, rank, score), from the first place down.
using Standing = std::vector<std::tuple<int, std::int64_t, double>>;

class PostsFromManyCallersTest : public BackendFixture {
protected:
    PostsFromManyCallersTest() {
        // Each player's best is their own (no ties to break by time); the
        // posts before and after it lower or higher, in a shuffled order.
        std::mt19937 random(38);
        posts_.resize(Players);
        for (int p = 0; p < Players; ++p) {
            const double best = 1000 + 17 * ((p * 29) % Players) + 0.5;
            for (int k = 0; k < PostsEach; ++k) posts_[std::size_t(p)].push_back(best - 3 * k);
            std::shuffle(posts_[std::size_t(p)].begin(), posts_[std::size_t(p)].end(), random);
        }
    }

    /// A backend as daylilyd runs it (checkpoints and period loads aside) in its own folder
    /// (on PostgreSQL, a database of the folder's own).
    std::unique_ptr<Backend> OpenIn(const std::string& folder) {
        BackendSettings settings = Settings();
        settings.dataDir = (folder_ / folder).string();
        if (servertest::OnPostgres()) settings.databaseUri = databases_[folder].Uri();
        settings.backgroundCheckpointInterval = std::chrono::milliseconds(200);
        return std::make_unique<Backend>(settings);
    }

    struct Signed {
        std::vector<std::string> tokens;
        std::map<std::string, int> numberOf; // by player id
    };
    static Signed SignIn(Backend& backend) {
        Signed players;
        for (int p = 0; p < Players; ++p) {
            players.tokens.push_back(backend.SignInAnonymously(std::nullopt).sessionToken);
            players.numberOf[backend.GetPlayerInfo(players.tokens.back()).playerId] = p;
        }
        return players;
    }

    /// Posts player p's scores in order; each answer must carry the player's best so far.
    int PostAll(Backend& backend, const Signed& players, int p) {
        int wrong = 0;
        double best = 0;
        for (double score : posts_[std::size_t(p)]) {
            best = std::max(best, score);
            const LeaderboardEntry answer = backend.AddPlayerScore(players.tokens[std::size_t(p)], Friday, score);
            if (answer.score != best || players.numberOf.at(answer.playerId) != p || answer.rank < 0) ++wrong;
        }
        return wrong;
    }

    static Standing Board(Backend& backend, const Signed& players) {
        const LeaderboardPage page = backend.GetScores(players.tokens[0], Friday, 0, Players + 10);
        EXPECT_EQ(page.total, Players);
        Standing standing;
        for (const LeaderboardEntry& e : page.results) {
            standing.emplace_back(players.numberOf.at(e.playerId), e.rank, e.score);
        }
        return standing;
    }

    std::vector<std::vector<double>> posts_;
    std::map<std::string, servertest::TestDatabase> databases_;
};

TEST_F(PostsFromManyCallersTest, PostsAtOnceRankAsTheSamePostsOneByOneAndSurviveARestart) {
    std::unique_ptr<Backend> serial = OpenIn("serial");
    const Signed serialPlayers = SignIn(*serial);
    for (int p = 0; p < Players; ++p) EXPECT_EQ(PostAll(*serial, serialPlayers, p), 0) << p;
    const Standing expected = Board(*serial, serialPlayers);
    ASSERT_EQ(expected.size(), std::size_t(Players));

    std::unique_ptr<Backend> atOnce = OpenIn("at-once");
    const Signed players = SignIn(*atOnce);
    std::atomic<int> wrong{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&, t] {
            // Each thread's players take turns, so that every batch mixes players of many threads.
            std::vector<int> mine;
            for (int p = t; p < Players; p += Threads) mine.push_back(p);
            for (int k = 0; k < PostsEach; ++k) {
                for (int p : mine) {
                    const double score = posts_[std::size_t(p)][std::size_t(k)];
                    const LeaderboardEntry answer = atOnce->AddPlayerScore(players.tokens[std::size_t(p)], Friday, score);
                    const auto& sofar = posts_[std::size_t(p)];
                    const double best = *std::max_element(sofar.begin(), sofar.begin() + k + 1);
                    if (answer.score != best || players.numberOf.at(answer.playerId) != p) ++wrong;
                }
            }
        });
    }
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(wrong.load(), 0) << "posts answered with another standing than their player's";
    EXPECT_EQ(Board(*atOnce, players), expected);

    atOnce.reset();
    atOnce = OpenIn("at-once");
    EXPECT_EQ(Board(*atOnce, players), expected) << "an answered post was not stored";
}

} // namespace
