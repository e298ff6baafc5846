// daylilyd_load: score posts against a running daylilyd, as many players
// posting at once would make them (see README, "Server load").
//
//   daylilyd_load --seed-data-dir DIR [--entries N] [--board B]
//       writes N players with an entry each on board B's current period
//       straight into DIR's database, before a daylilyd is started on DIR;
//   daylilyd_load --seed-database URI [--entries N] [--board B]
//       the same into a PostgreSQL database (as daylilyd --database takes it),
//       before the daylilyd processes on it are started and their Redis is
//       emptied (the board's ranks are then rebuilt from these records);
//   daylilyd_load --server URL[,URL...] [--players N] [--connections C] [--seconds S] [--board B]
//                 [--idle N] [--slow N] [--server-pid PID] [--op post|post-once|top|around|rank]
//       signs in N players, then posts improving scores for S seconds over C
//       keep-alive connections (one client thread drives them all, as
//       redis-benchmark drives its clients) and prints posts per
//       second and latency percentiles. --idle N holds N more keep-alive
//       connections open (each has made one request) all through the run;
//       --slow N keeps N clients trickling a header, a line a second, opening
//       a new one whenever the server cuts one off. With --server-pid the
//       server's memory (resident now and at its peak) is printed too. --op top
//       reads the board's top 100 instead of posting, --op around the 100
//       entries on each side of the player (each placed mid-board first), --op
//       rank the player's own entry and rank (placed mid-board as well), --op
//       post-once posts as the game does, each with a request id of its own.
//       With several URLs (daylilyd processes of one game) the connections
//       are spread over them in turn; the crowd goes to the first.

#include "server/db/Database.hpp"
#include "server/db/Schema.hpp"
#include "protocol/WireFormat.hpp"
#include "server/leaderboards/LeaderboardConfig.hpp"
#include "server/postgres/PostgresStorage.hpp"
#include "server/time/TimeTypes.hpp"

#include "RequestLoop.hpp"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <nlohmann/json.hpp>
#include <pqxx/pqxx>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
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
    std::vector<std::string> servers;
    std::optional<std::string> seedDataDir;
    std::optional<std::string> seedDatabase;
    std::string board = "friday_leaderboard_buckets";
    int entries = 1'000'000;
    int players = 1000;
    int connections = 1;
    double seconds = 10;
    int idle = 0;
    int slow = 0;
    int serverPid = 0;
    /// What each request does: "post" (an improving score), "top" (the top 100)
    /// "around" (the 100 entries each side of the player, who sits mid-board)
    /// "rank" (the player's own entry and rank, mid-board too) or "post-once"
    /// (an improving score with a request id of its own, as the game posts).
    std::string op = "post";
};

/// Eight random hex digits, different on every run.
std::string RunId() {
    std::random_device random;
    char text[9];
    std::snprintf(text, sizeof text, "%08x", unsigned(random()));
    return text;
}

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
        if (a == "--server") {
            o.server = v;
            for (std::size_t at = 0; at <= v.size();) {
                const std::size_t comma = std::min(v.find(',', at), v.size());
                o.servers.push_back(v.substr(at, comma - at));
                at = comma + 1;
            }
        }
        else if (a == "--seed-database") o.seedDatabase = v;
        else if (a == "--seed-data-dir") o.seedDataDir = v;
        else if (a == "--board") o.board = v;
        else if (a == "--op") {
            o.op = v;
            ok = v == "post" || v == "post-once" || v == "top" || v == "around" || v == "rank";
        }
        else if (a == "--entries") ok = ParseInt(v, 0, o.entries);
        else if (a == "--players") ok = ParseInt(v, 1, o.players);
        else if (a == "--connections") ok = ParseInt(v, 1, o.connections);
        else if (a == "--idle") ok = ParseInt(v, 0, o.idle);
        else if (a == "--slow") ok = ParseInt(v, 0, o.slow);
        else if (a == "--server-pid") ok = ParseInt(v, 1, o.serverPid);
        else if (a == "--seconds") {
            int s = 0;
            ok = ParseInt(v, 1, s);
            o.seconds = s;
        } else {
            std::fprintf(stderr, "daylilyd_load: unknown argument '%s'\n", a.c_str());
            return std::nullopt;
        }
        if (!ok) {
            std::fprintf(stderr, "daylilyd_load: %s got '%s'\n", a.c_str(), v.c_str());
            return std::nullopt;
        }
    }
    if (o.players < o.connections) {
        std::fprintf(stderr, "daylilyd_load: --players must be at least --connections\n");
        return std::nullopt;
    }
    if (int(o.server.has_value()) + int(o.seedDataDir.has_value()) + int(o.seedDatabase.has_value()) != 1) {
        std::fprintf(stderr, "daylilyd_load: give one of --server URL, --seed-data-dir DIR, --seed-database URI\n");
        return std::nullopt;
    }
    return o;
}

/// The seeded board's current period, starting now; nothing (and a line)
/// when the board is not one of the game's.
std::optional<std::int64_t> CurrentPeriod(const Options& o, server::TimePoint now) {
    server::LeaderboardConfig config = server::LeaderboardConfig::Load(ContentFile("leaderboards.json"));
    const server::LeaderboardDefinition* def = config.Find(o.board);
    if (!def) {
        std::fprintf(stderr, "daylilyd_load: no board '%s'\n", o.board.c_str());
        return std::nullopt;
    }
    return server::ToMillis(def->reset.PeriodStart(now));
}

int Seed(const Options& o) {
    const server::TimePoint now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    const std::optional<std::int64_t> currentPeriod = CurrentPeriod(o, now);
    if (!currentPeriod) return 2;
    const std::int64_t period = *currentPeriod;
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

/// The same board as Seed, in a PostgreSQL database: its schema made by the
/// backend's own storage, the rows by the database itself, in one statement
/// each (a million rows sent one by one would take minutes).
int SeedDatabase(const Options& o) {
    const server::TimePoint now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    const std::optional<std::int64_t> currentPeriod = CurrentPeriod(o, now);
    if (!currentPeriod) return 2;
    const std::int64_t period = *currentPeriod;
    { server::PostgresStorage migrate(server::PostgresStorageSettings{*o.seedDatabase, 1, std::chrono::seconds(5)}); }
    pqxx::connection c(*o.seedDatabase);
    pqxx::work tx(c);
    tx.exec_params("INSERT INTO players (public_id, display_name, created_at) "
                   "SELECT 'seeded-' || i, 'Frog#' || (1000 + i % 9000), $2 FROM generate_series(1, $1) AS i",
                   o.entries, server::ToMillis(now));
    tx.exec_params("INSERT INTO leaderboard_records (board, period, player, score, seq, posted_at) "
                   "SELECT $1, $2, id, floor(random() * 100000), nextval('leaderboard_post_seq'), $3 "
                   "FROM players WHERE public_id LIKE 'seeded-%' ORDER BY id",
                   o.board, period, server::ToMillis(now));
    tx.commit();
    std::printf("seeded %d entries on %s\n", o.entries, o.board.c_str());
    return 0;
}

/// One keep-alive connection's players.
struct Worker {
    std::vector<std::string> tokens;
};

double Percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    std::size_t i = std::min(sorted.size() - 1, std::size_t(p / 100.0 * double(sorted.size())));
    return sorted[i];
}

/// "http://HOST:PORT" of a loopback server: its IPv4 address and port.
std::optional<sockaddr_in> Address(const std::string& url) {
    std::string rest = url.rfind("http://", 0) == 0 ? url.substr(7) : url;
    std::size_t colon = rest.rfind(':');
    if (colon == std::string::npos) return std::nullopt;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    int port = 0;
    if (!ParseInt(rest.substr(0, rest.find('/', colon)).substr(colon + 1), 1, port)) return std::nullopt;
    a.sin_port = htons(std::uint16_t(port));
    std::string host = rest.substr(0, colon);
    if (host == "localhost") host = "127.0.0.1";
    if (::inet_pton(AF_INET, host.c_str(), &a.sin_addr) != 1) return std::nullopt;
    return a;
}

int Connect(const sockaddr_in& address) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    return fd;
}

/// A connection that has made one request (a 401: no token) and then waits,
/// as a player's device between two calls does. -1 when that failed.
int IdleConnection(const sockaddr_in& address) {
    int fd = Connect(address);
    if (fd < 0) return -1;
    static const std::string request =
        "POST /v1/leaderboards/get-period HTTP/1.1\r\nHost: load\r\nContent-Length: 2\r\n\r\n{}";
    if (::send(fd, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size())) {
        ::close(fd);
        return -1;
    }
    // The whole answer is small: read until its body has come.
    std::string answer;
    char chunk[2048];
    while (answer.find("\r\n\r\n") == std::string::npos || answer.back() != '}') {
        pollfd p{fd, POLLIN, 0};
        ssize_t n = ::poll(&p, 1, 5000) > 0 ? ::recv(fd, chunk, sizeof chunk, 0) : -1;
        if (n <= 0) {
            ::close(fd);
            return -1;
        }
        answer.append(chunk, std::size_t(n));
    }
    return fd;
}

/// Clients that send a header a line a second, never finishing it; one the
/// server cuts off is replaced by a new one.
class SlowClients {
public:
    SlowClients(const sockaddr_in& address, int count) : address_(address) {
        for (int i = 0; i < count; ++i) fds_.push_back(Open());
        thread_ = std::thread([this] { Run(); });
    }
    ~SlowClients() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
        for (int fd : fds_) {
            if (fd >= 0) ::close(fd);
        }
    }
    long CutOff() const { return cutOff_; }

private:
    int Open() {
        int fd = Connect(address_);
        static const std::string start = "POST /v1/leaderboards/add-player-score HTTP/1.1\r\nHost: load\r\n";
        if (fd >= 0) ::send(fd, start.data(), start.size(), MSG_NOSIGNAL);
        return fd;
    }
    void Run() {
        std::unique_lock lock(mutex_);
        for (int line = 0; !wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stop_; }); ++line) {
            const std::string text = "X-Slow-" + std::to_string(line) + ": still coming\r\n";
            for (int& fd : fds_) {
                char drop[512];
                bool gone = fd < 0 || ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) <= 0 ||
                            ::recv(fd, drop, sizeof drop, MSG_DONTWAIT) >= 0; // an answer (408) or a close
                if (gone) {
                    if (fd >= 0) ::close(fd);
                    ++cutOff_;
                    fd = Open();
                }
            }
        }
    }

    sockaddr_in address_;
    std::vector<int> fds_;
    std::atomic<long> cutOff_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::thread thread_;
};

/// "VmRSS" or "VmHWM" of a process, in MB; negative when unknown.
double MemoryMb(int pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024.0;
    }
    return -1;
}

int Load(const Options& o) {
    std::vector<Worker> workers(std::size_t(o.connections));
    auto client = [&](std::size_t connection) {
        auto c = std::make_unique<httplib::Client>(o.servers[connection % o.servers.size()]);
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
                auto c = client(std::size_t(w));
                for (int p = w; p < o.players && !failed; p += o.connections) {
                    auto res = c->Post("/v1/auth/sign-in-anonymously", "{}", "application/json");
                    if (!res || res->status != 200) {
                        failed = true;
                        return;
                    }
                    workers[std::size_t(w)].tokens.push_back(
                        protocol::WireFormat::SignInResultFrom(Json::parse(res->body)).sessionToken);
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
        auto c = client(0);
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

    // The crowd around the posts: idle keep-alive connections and slow clients.
    std::vector<int> idle;
    std::unique_ptr<SlowClients> slow;
    if (o.idle > 0 || o.slow > 0) {
        std::optional<sockaddr_in> address = Address(o.servers.front());
        if (!address) {
            std::fprintf(stderr, "daylilyd_load: --idle and --slow need a server URL of the form http://IPV4:PORT\n");
            return 2;
        }
        for (int i = 0; i < o.idle; ++i) {
            int fd = IdleConnection(*address);
            if (fd < 0) {
                std::fprintf(stderr, "daylilyd_load: idle connection %d of %d failed\n", i + 1, o.idle);
                for (int f : idle) ::close(f);
                return 1;
            }
            idle.push_back(fd);
        }
        if (o.slow > 0) slow = std::make_unique<SlowClients>(*address, o.slow);
        std::printf("holding %d idle connections, %d slow clients\n", o.idle, o.slow);
    }

    // Reads around the player: every player first takes a place mid-board.
    if (o.op == "around" || o.op == "rank") {
        auto c = client(0);
        for (const Worker& w : workers) {
            for (const std::string& token : w.tokens) {
                httplib::Headers h{{"Authorization", "Bearer " + token}};
                auto res = c->Post("/v1/leaderboards/add-player-score", h,
                                   Json{{"board", o.board}, {"score", 50'000}}.dump(), "application/json");
                if (!res || res->status != 200) {
                    std::fprintf(stderr, "daylilyd_load: placing the players failed\n");
                    return 1;
                }
            }
        }
    }

    // Improving posts: each beats the player's standing score, so every one is
    // written and re-ranked (a post that does not improve changes nothing).
    // One client thread drives all the connections, as redis-benchmark does.
    std::vector<sockaddr_in> addresses;
    for (const std::string& url : o.servers) {
        std::optional<sockaddr_in> address = Address(url);
        if (!address) {
            std::fprintf(stderr, "daylilyd_load: a server URL must be of the form http://IPV4:PORT, got '%s'\n",
                         url.c_str());
            return 2;
        }
        addresses.push_back(*address);
    }
    std::vector<std::size_t> turn(workers.size(), 0);
    std::vector<std::vector<double>> scores;
    for (const Worker& w : workers) scores.emplace_back(w.tokens.size(), 100'000.0);
    const std::string runId = RunId();
    auto next = [&](std::size_t connection) {
        Worker& me = workers[connection];
        const std::size_t p = turn[connection]++ % me.tokens.size();
        std::string path = "/v1/leaderboards/add-player-score";
        std::string body;
        if (o.op == "top") {
            path = "/v1/leaderboards/get-scores";
            body = "{\"board\":\"" + o.board + "\",\"offset\":0,\"limit\":100}";
        } else if (o.op == "around") {
            path = "/v1/leaderboards/get-player-range";
            body = "{\"board\":\"" + o.board + "\",\"rangeLimit\":100}";
        } else if (o.op == "rank") {
            path = "/v1/leaderboards/get-player-score";
            body = "{\"board\":\"" + o.board + "\"}";
        } else {
            scores[connection][p] += 1;
            body = "{\"board\":\"" + o.board + "\",\"score\":" +
                   std::to_string(std::int64_t(scores[connection][p]));
            // Ids no earlier run used: the server remembers them for days.
            if (o.op == "post-once") {
                body += ",\"requestId\":\"" + runId + "-" + std::to_string(connection) + "-" +
                        std::to_string(turn[connection]) + "\"";
            }
            body += "}";
        }
        return "POST " + path + " HTTP/1.1\r\nHost: load\r\nAuthorization: Bearer " + me.tokens[p] +
               "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
               body;
    };
    // Marks the start of the timed part for a script watching the machine.
    std::printf("timed run of %g s begins\n", double(o.seconds));
    std::fflush(stdout);
    RequestLoop loop(std::move(addresses), workers.size());
    RequestLoop::Result run = loop.Run(o.seconds, next);
    const double elapsed = run.seconds;
    // Idle connections the server closed during the run (it should close none).
    long idleLost = 0;
    for (int fd : idle) {
        char c = 0;
        if (::recv(fd, &c, 1, MSG_DONTWAIT) == 0) ++idleLost;
        ::close(fd);
    }
    const long slowCut = slow ? slow->CutOff() : 0;
    slow.reset();

    std::vector<double> all = std::move(run.latenciesMicros);
    const long failures = run.failures;
    std::sort(all.begin(), all.end());
    std::printf("servers %zu, players %d, connections %d, %.1f s\n", o.servers.size(), o.players, o.connections,
                elapsed);
    const char* what = o.op == "post" || o.op == "post-once" ? "posts"
                       : o.op == "top"  ? "top-100 reads"
                       : o.op == "rank" ? "rank reads"
                                        : "100-around reads";
    std::printf("%s %zu, failed %ld, %s per second %.0f\n", what, all.size(), failures, what,
                double(all.size()) / elapsed);
    std::printf("latency us: p50 %.0f, p90 %.0f, p99 %.0f, p99.9 %.0f, max %.0f\n", Percentile(all, 50),
                Percentile(all, 90), Percentile(all, 99), Percentile(all, 99.9), all.empty() ? 0.0 : all.back());
    if (o.idle > 0 || o.slow > 0) {
        std::printf("idle connections %d (closed by the server during the run: %ld), slow clients %d (cut off: %ld)\n",
                    o.idle, idleLost, o.slow, slowCut);
    }
    if (o.serverPid > 0) {
        std::printf("server memory: %.0f MB resident, %.0f MB at its peak\n", MemoryMb(o.serverPid, "VmRSS"),
                    MemoryMb(o.serverPid, "VmHWM"));
    }
    double load[3] = {0, 0, 0};
    if (::getloadavg(load, 3) < 0) load[0] = -1;
    std::printf("machine: %u cores, load average %.2f\n", std::thread::hardware_concurrency(), load[0]);
    return failures == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    std::optional<Options> o = Parse(argc, argv);
    if (!o) return 2;
    try {
        if (o->seedDataDir) return Seed(*o);
        if (o->seedDatabase) return SeedDatabase(*o);
        return Load(*o);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "daylilyd_load: %s\n", e.what());
        return 1;
    }
}
