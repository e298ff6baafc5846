// daylilyd_load: score posts against a running daylilyd, as many players
// posting at once would make them (see README, "Server load").
//
//   daylilyd_load --seed-data-dir DIR [--entries N] [--board B]
//       writes N players with an entry each on board B's current period
//       straight into DIR's database, before a daylilyd is started on DIR;
//   daylilyd_load --server URL [--players N] [--connections C] [--seconds S] [--board B]
//       signs in N players, then posts improving scores for S seconds over C
//       keep-alive connections (one client thread each) and prints posts per
//       second and latency percentiles.
//
// daylilyd serves one connection per server thread: give it --threads C at least.

#include "server/db/Database.hpp"
#include "server/db/Schema.hpp"
#include "server/http/WireFormat.hpp"
#include "server/leaderboards/LeaderboardConfig.hpp"
#include "server/time/TimeTypes.hpp"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

struct Options {
    std::optional<std::string> server;
    std::optional<std::string> seedDataDir;
    std::string board = "friday_leaderboard_buckets";
    int entries = 1'000'000;
    int players = 1000;
    int connections = 1;
    double seconds = 10;
};

std::filesystem::path ContentFile(const char* name) {
    return std::filesystem::path(DAYLILY_SOURCE_DIR) / "content/backend" / name;
}

bool ParseInt(const std::string& text, int min, int& out) {
    int v = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || ptr != text.data() + text.size() || v < min) return false;
    out = v;
    return true;
}

std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "daylilyd_load: %s needs a value\n", a.c_str());
            return std::nullopt;
        }
        std::string v = argv[++i];
        bool ok = true;
        if (a == "--server") o.server = v;
        else if (a == "--seed-data-dir") o.seedDataDir = v;
        else if (a == "--board") o.board = v;
        else if (a == "--entries") ok = ParseInt(v, 0, o.entries);
        else if (a == "--players") ok = ParseInt(v, 1, o.players);
        else if (a == "--connections") ok = ParseInt(v, 1, o.connections);
        else if (a == "--seconds") {
            int s = 0;
            ok = ParseInt(v, 1, s);
            o.seconds = s;
        } else {
            std::fprintf(stderr, "daylilyd_load: unknown argument '%s'\n", a.c_str());
            return std::nullopt;
        }
        if (!ok) {
            std::fprintf(stderr, "daylilyd_load: %s needs a positive whole number, got '%s'\n", a.c_str(), v.c_str());
            return std::nullopt;
        }
    }
    if (o.server.has_value() == o.seedDataDir.has_value()) {
        std::fprintf(stderr, "daylilyd_load: give either --server URL or --seed-data-dir DIR\n");
        return std::nullopt;
    }
    return o;
}

int Seed(const Options& o) {
    server::LeaderboardConfig config = server::LeaderboardConfig::Load(ContentFile("leaderboards.json"));
    const server::LeaderboardDefinition* def = config.Find(o.board);
    if (!def) {
        std::fprintf(stderr, "daylilyd_load: no board '%s'\n", o.board.c_str());
        return 2;
    }
    const server::TimePoint now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    const std::int64_t period = server::ToMillis(def->reset.PeriodStart(now));
    std::filesystem::create_directories(*o.seedDataDir);
    server::Database db((std::filesystem::path(*o.seedDataDir) / "backend.sqlite3").string());
    server::Schema::Migrate(db);
    server::Transaction tx(db);
    std::mt19937 rng(42);
    for (int i = 1; i <= o.entries; ++i) {
        {
            auto q = db.Prepare("INSERT INTO players (public_id, display_name, created_at) VALUES (?, ?, ?)");
            q->Bind(1, "seeded-" + std::to_string(i)).Bind(2, "Frog#" + std::to_string(1000 + i % 9000));
            q->Bind(3, server::ToMillis(now)).Run();
        }
        auto q = db.Prepare(
            "INSERT INTO leaderboard_records (board, period, player, score, seq, posted_at) VALUES (?, ?, ?, ?, ?, ?)");
        q->Bind(1, o.board).Bind(2, period).Bind(3, db.LastInsertRowId()).Bind(4, double(rng() % 100'000));
        q->Bind(5, i).Bind(6, server::ToMillis(now)).Run();
    }
    tx.Commit();
    std::printf("seeded %d entries on %s\n", o.entries, o.board.c_str());
    return 0;
}

/// One keep-alive connection's posts.
struct Worker {
    std::vector<std::string> tokens;
    std::vector<double> latenciesMicros;
    long failures = 0;
};

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    std::size_t i = std::min(sorted.size() - 1, std::size_t(p / 100.0 * double(sorted.size())));
    return sorted[i];
}

int Load(const Options& o) {
    std::vector<Worker> workers(std::size_t(o.connections));
    auto client = [&] {
        auto c = std::make_unique<httplib::Client>(*o.server);
        c->set_keep_alive(true);
        c->set_tcp_nodelay(true);
        c->set_connection_timeout(5, 0);
        c->set_read_timeout(10, 0);
        return c;
    };

    // Sign-ins, spread over the connections.
    std::atomic<bool> failed{false};
    {
        std::vector<std::thread> threads;
        for (int w = 0; w < o.connections; ++w) {
            threads.emplace_back([&, w] {
                auto c = client();
                for (int p = w; p < o.players && !failed; p += o.connections) {
                    auto res = c->Post("/v1/auth/sign-in-anonymously", "{}", "application/json");
                    if (!res || res->status != 200) {
                        failed = true;
                        return;
                    }
                    workers[std::size_t(w)].tokens.push_back(
                        server::WireFormat::SignInResultFrom(Json::parse(res->body)).sessionToken);
                }
            });
        }
        for (std::thread& t : threads) t.join();
    }
    if (failed) {
        std::fprintf(stderr, "daylilyd_load: signing in failed; is a daylilyd at %s?\n", o.server->c_str());
        return 1;
    }

    // The first read of the board loads its period: timed on its own, kept out of the posts' figures.
    {
        auto c = client();
        httplib::Headers h{{"Authorization", "Bearer " + workers[0].tokens[0]}};
        const auto t0 = Clock::now();
        auto res = c->Post("/v1/leaderboards/get-scores", h,
                           Json{{"board", o.board}, {"offset", 0}, {"limit", 1}}.dump(), "application/json");
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (!res || res->status != 200) {
            std::fprintf(stderr, "daylilyd_load: reading board '%s' failed\n", o.board.c_str());
            return 1;
        }
        std::printf("first read of %s (%lld entries): %.0f ms\n", o.board.c_str(),
                    Json::parse(res->body).at("total").get<long long>(), ms);
    }

    // Improving posts: each beats the player's standing score, so every one is
    // written and re-ranked (a post that does not improve changes nothing).
    std::atomic<bool> stop{false};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int w = 0; w < o.connections; ++w) {
        threads.emplace_back([&, w] {
            Worker& me = workers[std::size_t(w)];
            if (me.tokens.empty()) return;
            auto c = client();
            std::vector<double> scores(me.tokens.size(), 100'000.0);
            me.latenciesMicros.reserve(1 << 20);
            for (std::size_t i = 0; !stop; ++i) {
                const std::size_t p = i % me.tokens.size();
                scores[p] += 1;
                const std::string body =
                    "{\"board\":\"" + o.board + "\",\"score\":" + std::to_string(std::int64_t(scores[p])) + "}";
                httplib::Headers h{{"Authorization", "Bearer " + me.tokens[p]}};
                const auto t0 = Clock::now();
                auto res = c->Post("/v1/leaderboards/add-player-score", h, body, "application/json");
                const auto t1 = Clock::now();
                if (!res || res->status != 200) {
                    ++me.failures;
                    continue;
                }
                me.latenciesMicros.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
            }
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(o.seconds));
    stop = true;
    for (std::thread& t : threads) t.join();
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

    std::vector<double> all;
    long failures = 0;
    for (Worker& w : workers) {
        all.insert(all.end(), w.latenciesMicros.begin(), w.latenciesMicros.end());
        failures += w.failures;
    }
    std::sort(all.begin(), all.end());
    std::printf("players %d, connections %d, %.1f s\n", o.players, o.connections, elapsed);
    std::printf("posts %zu, failed %ld, posts per second %.0f\n", all.size(), failures, double(all.size()) / elapsed);
    std::printf("latency us: p50 %.0f, p90 %.0f, p99 %.0f, p99.9 %.0f, max %.0f\n", Percentile(all, 50),
                Percentile(all, 90), Percentile(all, 99), Percentile(all, 99.9), all.empty() ? 0.0 : all.back());
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<Options> o = Parse(argc, argv);
    if (!o) return 2;
    try {
        return o->seedDataDir ? Seed(*o) : Load(*o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "daylilyd_load: %s\n", e.what());
        return 1;
    }
}
