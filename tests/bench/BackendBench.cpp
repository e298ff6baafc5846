// Leaderboard calls on a board of a million entries, through the Backend as a
// player would make them (token check included). Goal: under 0.2 ms each.

#include "server/Backend.hpp"
#include "server/db/Database.hpp"
#include "server/db/Schema.hpp"
#include "server/leaderboards/LeaderboardConfig.hpp"
#include "server/time/IsoTime.hpp"
#include "support/TempFolder.hpp"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr const char* Board = "friday_leaderboard_buckets";
constexpr int SeededEntries = 1'000'000;
constexpr int BenchPlayers = 256;

std::filesystem::path ContentFile(const char* name) {
    // The build gives this file's absolute path; the repository is three folders up.
    std::filesystem::path root = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
    return root / "content/backend" / name;
}

/// A backend whose Friday board holds a million entries, built once per run.
class MillionBoard {
public:
    static MillionBoard& Get() {
        static MillionBoard board;
        return board;
    }

    server::Backend& Api() { return *backend_; }
    const std::string& Player(std::size_t i) const { return tokens_[i % tokens_.size()]; }
    double& Score(std::size_t i) { return scores_[i % scores_.size()]; }

    ~MillionBoard() { backend_.reset(); }

private:
    MillionBoard() {
        server::TimePoint now = *server::IsoTime::Parse("2025-01-31T12:00:00Z");
        Seed(now);

        server::BackendSettings settings;
        settings.dataDir = dir_.string();
        settings.leaderboardsFile = ContentFile("leaderboards.json");
        settings.economyFile = ContentFile("economy-test.json");
        settings.clock = server::ClockSetting::FixedAt(now);
        backend_ = std::make_unique<server::Backend>(settings);

        std::mt19937 rng(7);
        for (int i = 0; i < BenchPlayers; ++i) {
            tokens_.push_back(backend_->SignInAnonymously(std::nullopt).sessionToken);
            scores_.push_back(double(rng() % 100'000));
            backend_->AddPlayerScore(tokens_.back(), Board, scores_.back()); // also loads the board
        }
    }

    /// Writes the players and their entries straight into the database file.
    void Seed(server::TimePoint now) {
        server::LeaderboardConfig config = server::LeaderboardConfig::Load(ContentFile("leaderboards.json"));
        std::int64_t period = server::ToMillis(config.Find(Board)->reset.PeriodStart(now));
        server::Database db((dir_ / "backend.sqlite3").string());
        server::Schema::Migrate(db);
        server::Transaction tx(db);
        std::mt19937 rng(42);
        for (int i = 1; i <= SeededEntries; ++i) {
            {
                auto q = db.Prepare("INSERT INTO players (id, public_id, display_name, created_at) VALUES (?, ?, ?, ?)");
                q->Bind(1, i).Bind(2, "seeded" + std::to_string(i)).Bind(3, "Frog#" + std::to_string(1000 + i % 9000));
                q->Bind(4, server::ToMillis(now)).Run();
            }
            auto q = db.Prepare(
                "INSERT INTO leaderboard_records (board, period, player, score, seq, posted_at) VALUES (?, ?, ?, ?, ?, ?)");
            q->Bind(1, Board).Bind(2, period).Bind(3, i).Bind(4, double(rng() % 100'000)).Bind(5, i);
            q->Bind(6, server::ToMillis(now));
            q->Run();
        }
        tx.Commit();
    }

    const TempFolder dir_{"backend-bench"};
    std::unique_ptr<server::Backend> backend_;
    std::vector<std::string> tokens_;
    std::vector<double> scores_;
};

void BM_AddPlayerScore(benchmark::State& state) {
    MillionBoard& board = MillionBoard::Get();
    std::mt19937 rng(3);
    std::size_t i = 0;
    for (auto _ : state) {
        // Each post beats the player's standing score, so it is written and re-ranked.
        double& score = board.Score(i);
        score += double(1 + rng() % 500);
        benchmark::DoNotOptimize(board.Api().AddPlayerScore(board.Player(i), Board, score));
        ++i;
    }
}
BENCHMARK(BM_AddPlayerScore)->Unit(benchmark::kMicrosecond);

void BM_GetPlayerScore(benchmark::State& state) {
    MillionBoard& board = MillionBoard::Get();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.Api().GetPlayerScore(board.Player(i++), Board));
    }
}
BENCHMARK(BM_GetPlayerScore)->Unit(benchmark::kMicrosecond);

void BM_GetPlayerRange100(benchmark::State& state) {
    MillionBoard& board = MillionBoard::Get();
    std::size_t i = 0;
    for (auto _ : state) {
        // Range limit 100: up to 100 entries above the player and 100 below.
        benchmark::DoNotOptimize(board.Api().GetPlayerRange(board.Player(i++), Board, 100));
    }
}
BENCHMARK(BM_GetPlayerRange100)->Unit(benchmark::kMicrosecond);

} // namespace
