// The daylilyd program as players meet it: two devices on one server, a
// server killed mid-stream that keeps every acknowledged write, a clean stop
// on SIGTERM, and refusals of secrets that prove nothing.

#include "DaylilydProcess.hpp"
#include "../TransportsFixture.hpp"

#include "server/BackendSettings.hpp"
#include "server/auth/ProviderKeysFile.hpp"
#include "server/auth/SecretsFile.hpp"
#include "services/auth/AuthenticationException.hpp"
#include "services/inprocess/LocalGooglePlayGamesClient.hpp"
#include "protocol/WireFormat.hpp"
#include "server/time/IsoTime.hpp"
#include "support/TempFolder.hpp"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <thread>

using namespace services;
using servicestest::DaylilydProcess;

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Runs the real server program on a temporary folder and talks to it through client suites or
// plain HTTP. The server's data sits in one subfolder and each named device has another, so a test
// can stop the server, start it again on the same data and check what survived.
class DaylilydTest : public servicestest::ServicesFixture {
protected:
    // Lets the devices go first, while the temporary folder that holds their data still exists.
    ~DaylilydTest() override { devices.clear(); }

    // Two calls in one test use the same data folder, which is how the tests restart a server. The
    // extra arguments come last, after the default --listen and --data-dir, and tests that repeat
    // one of those options count on the later value being used. Error output is appended to one
    // file, so it gathers the text of several runs.
    std::unique_ptr<DaylilydProcess> Start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args = {"--data-dir", (dir / "server").string(), "--content-dir",
                                         std::string(DAYLILY_SOURCE_DIR) + "/content"};
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<DaylilydProcess>(args, dir / "daylilyd.err");
    }
    /// A device with its own data folder, signed in.
    HttpServiceSuite& Device(const std::string& url, const std::string& name) {
        HttpServiceSuite::ConnectOptions o;
        o.url = url;
        o.dataDir = dir / name;
        fs::create_directories(o.dataDir);
        o.waitForReplies = true;
        // The vector holds pointers, so the reference returned here stays valid when later devices
        // make the vector grow. The suite belongs to the fixture and lives until the end of the
        // test.
        devices.push_back(HttpServiceSuite::Connect(o));
        Await(devices.back()->Initialize());
        Await(devices.back()->Authentication().SignInAnonymously());
        return *devices.back();
    }

    // Must stay declared before dir, which is initialized from its path; members are built in
    // order of declaration.
    const TempFolder folder{"daylilyd-test"};
    const fs::path dir = folder.path();
    std::vector<std::unique_ptr<HttpServiceSuite>> devices;
};

TEST_F(DaylilydTest, TwoDevicesMeetOnOneServer) {
    auto server = Start();
    // An empty address means the program ended or didn't report one in time, so the test stops
    // here and shows its error output instead of failing later in a client.
    ASSERT_FALSE(server->Url().empty()) << server->ErrorOutput();
    const std::string board = "monday_leaderboard_buckets";

    HttpServiceSuite& first = Device(server->Url(), "first");
    Await(first.Authentication().UpdatePlayerName("First"));
    Await(first.Leaderboards().AddPlayerScore(board, 321));
    Await(first.CloudSave().SavePublic({{"lastPlaythrough", "{\"score\":321}"}}));

    HttpServiceSuite& second = Device(server->Url(), "second");
    ASSERT_NE(second.Authentication().PlayerId(), first.Authentication().PlayerId());
    LeaderboardScoresPage page = Await(second.Leaderboards().GetScores(board, 0, 10));
    // The second device has posted nothing, so the one entry it sees must be the first device's,
    // fetched through the shared server.
    ASSERT_EQ(page.Total, 1);
    EXPECT_EQ(page.Results[0].PlayerId, first.Authentication().PlayerId());
    EXPECT_EQ(page.Results[0].Score, 321);
    EXPECT_EQ(Await(second.CloudSave().LoadPublic(first.Authentication().PlayerId(), {"lastPlaythrough"}))
                  .at("lastPlaythrough"),
              "{\"score\":321}");

    // One server date for both.
    auto dateOf = [&](HttpServiceSuite& device) {
        // The first ten characters of an ISO time are its date: 2027-01-01T23:59:58Z gives
        // 2027-01-01. The time of day is left out because the two calls are made at different
        // moments.
        Json t = Await(device.CloudCode().CallEndpoint("ReturnServerTime", Json::object()));
        return t.at("serverDateTime").get<std::string>().substr(0, 10);
    };
    EXPECT_EQ(dateOf(first), dateOf(second));

    // Each device keeps its own sign-in in its own folder.
    EXPECT_TRUE(fs::exists(dir / "first" / "server-session.token"));
    EXPECT_TRUE(fs::exists(dir / "second" / "server-session.token"));
    // An exit status of 0 shows that the program handled the signal and ended by itself; ended by
    // the signal, it would give 128 + SIGTERM.
    EXPECT_EQ(server->Stop(SIGTERM), 0) << server->ErrorOutput();
}

TEST_F(DaylilydTest, SignInStandInsWorkWithTheKeysOfTheServersProviderKeysFile) {
    auto server = Start();
    ASSERT_FALSE(server->Url().empty()) << server->ErrorOutput();
    // Can be read only after Start has returned: the server creates the file in its data folder,
    // and the address it printed shows that it is up.
    const server::ProviderKeys keys = server::ProviderKeysFile::Read(dir / "server" / "provider-keys.json");
    // The file a game is given signs no session: the session key is elsewhere.
    EXPECT_FALSE(server::SecretsFile::Read(dir / "server" / "secrets.json").providerKeys);
    // Default settings, used for the key built into the code. A server with a provider keys file
    // of its own must not accept codes signed with it.
    const server::BackendSettings builtIn;
    struct Case {
        const char* name;
        std::string key;
        bool accepted;
    };
    // The refused case runs first, on the same server and for the same Google account as the
    // accepted one, so a refused link must not leave the account taken.
    for (const Case& c : std::vector<Case>{{"the built-in key", builtIn.googlePlayGamesKey, false},
                                           {"the server's key", keys.googlePlayGamesKey, true}}) {
        SCOPED_TRACE(c.name);
        // The names differ, device-r and device-a, so the cases get separate folders and sign in
        // separately.
        HttpServiceSuite& device = Device(server->Url(), std::string("device-") + (c.accepted ? "a" : "r"));
        LocalGooglePlayGamesClient google(c.key);
        google.Provider().SetAccount("g-account-1");
        google.Activate();
        ASSERT_EQ(Await(google.Authenticate()), SignInStatus::Success);
        const std::string code = Await(google.RequestServerSideAccess(false));
        std::exception_ptr error = FailureOf(device.Authentication().LinkWithGooglePlayGames(code));
        // Success is the absence of an error: the comparison is true for a null error when the key
        // should be accepted, and for a real error when it shouldn't.
        EXPECT_EQ(error == nullptr, c.accepted) << servicestest::MessageOf(error);
        if (!c.accepted) {
            EXPECT_TRUE(servicestest::Is<AuthenticationException>(error));
        }
    }
}

TEST_F(DaylilydTest, AKilledServerKeepsEveryAcknowledgedWrite) {
    auto server = Start();
    ASSERT_FALSE(server->Url().empty()) << server->ErrorOutput();
    const std::string board = "tuesday_leaderboard_buckets";
    httplib::Client client(server->Url());
    client.set_connection_timeout(2, 0);
    client.set_read_timeout(5, 0);
    // Gives the parsed answer, or a null Json when there was no response or its status wasn't 200.
    // The stream below takes null as the sign that the server is gone. An empty token sends no
    // Authorization header, as signing in needs none.
    auto post = [&](const std::string& path, const Json& body, const std::string& token) {
        httplib::Headers h;
        if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
        auto res = client.Post(path.c_str(), h, body.dump(), "application/json");
        return res && res->status == 200 ? Json::parse(res->body) : Json();
    };
    // Saves are rate-limited per player: the stream goes round several players.
    constexpr int Players = 8;
    std::vector<server::SignInResult> players;
    for (int p = 0; p < Players; ++p) {
        players.push_back(
            protocol::WireFormat::SignInResultFrom(post("/v1/auth/sign-in-anonymously", Json::object(), "")));
    }

    // Improving scores and saves, write i by player i % Players; the server dies in the middle of it.
    std::atomic<int> acknowledged{0};
    // Ends the wait in the main thread if the stream breaks off early; without it, a failed post
    // before write 150 would leave that loop running forever.
    std::atomic<bool> streamEnded{false};
    std::thread stream([&] {
        // The bound is far above what is needed: the loop is meant to end when a post fails after
        // the kill.
        for (int i = 1; i < 1'000'000; ++i) {
            // Write 1 goes to player 1, write 8 to player 0 and write 9 to player 1 again, so one
            // player's numbers rise by 8 each time.
            const std::string& token = players[std::size_t(i % Players)].sessionToken;
            Json score = post("/v1/leaderboards/add-player-score", {{"board", board}, {"score", i}}, token);
            Json save = post("/v1/cloud-save/save", {{"entries", {{"n", std::to_string(i)}}}}, token);
            // Write i counts as acknowledged only when both the score and the save were answered.
            // If the kill falls between them, the score may be stored while i isn't counted.
            if (score.is_null() || save.is_null()) break;
            acknowledged = i;
        }
        streamEnded = true;
    });
    while (acknowledged < 150 && !streamEnded) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Stop reports a program ended by a signal as 128 plus its number, here 128 + 9 = 137. SIGKILL
    // can't be caught, so the server has no chance to write anything out on its way down.
    EXPECT_EQ(server->Stop(SIGKILL), 128 + SIGKILL);
    // Join before reading the counter: the stream may still be handling the answer to its last
    // post, and its value is final only once the thread has ended.
    stream.join();
    const int last = acknowledged;
    // At 150 or more, each of the 8 players has several acknowledged writes, so the lookups below
    // have something to find for all of them.
    ASSERT_GE(last, 150) << server->ErrorOutput();

    auto restarted = Start();
    ASSERT_FALSE(restarted->Url().empty()) << restarted->ErrorOutput();
    httplib::Client again(restarted->Url());
    for (int p = 0; p < Players; ++p) {
        SCOPED_TRACE(p);
        // This player's last acknowledged write, and the one in flight at the
        // kill if it was theirs: it may or may not have landed.
        const int kept = last - ((last - p) % Players + Players) % Players;
        // With last = 153, player 1 has kept = 153, as 153 % 8 = 1, and player 2 has kept = 153 -
        // 7 = 146. Write 154 was the next one and 154 % 8 = 2, so player 2 may also show 154; for
        // the others inFlight equals kept.
        const int inFlight = (last + 1) % Players == p ? last + 1 : kept;
        // The tokens were issued by the killed server, so these requests also need the restarted
        // one to accept sessions signed before.
        httplib::Headers h{{"Authorization", "Bearer " + players[std::size_t(p)].sessionToken}};
        auto score =
            again.Post("/v1/leaderboards/get-player-score", h, Json{{"board", board}}.dump(), "application/json");
        ASSERT_TRUE(score && score->status == 200);
        const double best = Json::parse(score->body).at("score").get<double>();
        // An older score would mean a lost acknowledged write. Score and save are checked
        // separately, since the write in flight may have stored the one and not the other.
        EXPECT_TRUE(best == kept || best == inFlight) << best << " not " << kept;
        auto saved = again.Post("/v1/cloud-save/load", h, Json{{"keys", {"n"}}}.dump(), "application/json");
        ASSERT_TRUE(saved && saved->status == 200);
        const int n = std::stoi(Json::parse(saved->body).at("entries").at("n").get<std::string>());
        EXPECT_TRUE(n == kept || n == inFlight) << n << " not " << kept;
    }
}

TEST_F(DaylilydTest, AKilledServerKeepsEveryAcknowledgedPostOfItsBatches) {
    // Posts from many connections at once share batches (one commit each):
    // an answer comes only once its batch is stored.
    auto server = Start({"--threads", "8"});
    ASSERT_FALSE(server->Url().empty()) << server->ErrorOutput();
    const std::string board = "wednesday_leaderboard_buckets";
    constexpr int Streams = 8;
    constexpr int PlayersEach = 4;
    // Takes the client as a parameter, unlike the helper of the test above, because each stream
    // has its own connection; sharing one would put the posts in a queue and leave little to
    // batch. A null Json again means no usable answer.
    auto post = [](httplib::Client& client, const std::string& path, const Json& body, const std::string& token) {
        httplib::Headers h;
        if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
        auto res = client.Post(path.c_str(), h, body.dump(), "application/json");
        return res && res->status == 200 ? Json::parse(res->body) : Json();
    };
    std::vector<std::string> tokens;
    {
        httplib::Client client(server->Url());
        // Signs in 8 * 4 = 32 players one after another; the position in tokens is the player's
        // number from here on.
        for (int p = 0; p < Streams * PlayersEach; ++p) {
            tokens.push_back(protocol::WireFormat::SignInResultFrom(
                                 post(client, "/v1/auth/sign-in-anonymously", Json::object(), ""))
                                 .sessionToken);
        }
    }
    // Each stream posts improving scores for its own players, one post at a time.
    std::vector<std::atomic<int>> acknowledged(tokens.size());
    std::atomic<int> total{0};
    std::vector<std::thread> streams;
    for (int s = 0; s < Streams; ++s) {
        // s is captured by value: the loop variable changes and goes away while the thread still
        // runs. The rest is captured by reference and outlives the threads, which are joined
        // below.
        streams.emplace_back([&, s] {
            httplib::Client client(server->Url());
            client.set_connection_timeout(2, 0);
            client.set_read_timeout(5, 0);
            for (int i = 1; i < 1'000'000; ++i) {
                // Stream 2 owns players 8 to 11, and its write 5 goes to 8 + 5 % 4 = 9. No two
                // streams post for the same player, so each slot of acknowledged has one writer
                // and its values only rise.
                const std::size_t p = std::size_t(s * PlayersEach + i % PlayersEach);
                Json answer = post(client, "/v1/leaderboards/add-player-score", {{"board", board}, {"score", i}},
                                   tokens[p]);
                // The server is gone, so the stream ends without counting this post, which may
                // still have been stored.
                if (answer.is_null()) return;
                acknowledged[p] = i;
                ++total;
            }
        });
    }
    // The total alone could be reached by a few fast streams. The checks after the restart expect
    // a stored score from each player, so the kill waits until all have one.
    auto everyoneHasPosted = [&] {
        return std::all_of(acknowledged.begin(), acknowledged.end(), [](const std::atomic<int>& a) { return a > 0; });
    };
    while (total < 2000 || !everyoneHasPosted()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(server->Stop(SIGKILL), 128 + SIGKILL);
    // The counters are compared only after the join, when no stream can change them any more.
    for (std::thread& t : streams) t.join();

    auto restarted = Start();
    ASSERT_FALSE(restarted->Url().empty()) << restarted->ErrorOutput();
    httplib::Client again(restarted->Url());
    for (std::size_t p = 0; p < tokens.size(); ++p) {
        SCOPED_TRACE(p);
        Json score = post(again, "/v1/leaderboards/get-player-score", {{"board", board}}, tokens[p]);
        ASSERT_FALSE(score.is_null());
        // The last acknowledged post, or the one in flight at the kill (the next for this player).
        const double best = score.at("score").get<double>();
        // A player's turn comes round every 4 writes. If the last acknowledged one was 41, the
        // post in flight was 45, and the board may hold either; anything else is a lost or foreign
        // write.
        EXPECT_TRUE(best == acknowledged[p] || best == acknowledged[p] + PlayersEach) << best << " not " << acknowledged[p];
    }
}

TEST_F(DaylilydTest, ADeviceGoesOnAfterTheServerIsKilledAndStartedAgain) {
    auto server = Start();
    ASSERT_FALSE(server->Url().empty()) << server->ErrorOutput();
    // Kept as a copy, because the port was picked by the system and the second server has to take
    // the same one for the device to find it.
    const std::string url = server->Url();
    HttpServiceSuite& device = Device(url, "device");
    const std::string player = device.Authentication().PlayerId();
    // The answer to this save is awaited before the kill, so the value must be there after the
    // restart.
    Await(device.CloudSave().Save({{"k", "before"}}));

    EXPECT_EQ(server->Stop(SIGKILL), 128 + SIGKILL);
    // What the game's retries see while it is gone: request failures, not sign-outs.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The loop makes two attempts, so a failed call must not change how the next one fails.
        std::exception_ptr error = FailureOf(device.CloudSave().Load({"k"}));
        ASSERT_TRUE(servicestest::Is<RequestFailedException>(error)) << servicestest::MessageOf(error);
        try {
            std::rethrow_exception(error);
        } catch (const RequestFailedException& e) {
            // The type alone isn't enough, since an ended session is also reported as a
            // RequestFailedException, with another code. A network error tells the caller to try
            // again.
            EXPECT_EQ(e.ErrorCode(), RequestFailedException::NetworkError);
        }
    }
    EXPECT_TRUE(device.Authentication().IsSignedIn());

    // Back on the same address: the next attempt succeeds for the same player.
    auto back = Start({"--listen", url.substr(std::string("http://").size())});
    ASSERT_EQ(back->Url(), url) << back->ErrorOutput();
    // The same suite object is used, with no new sign-in, so its session must still be accepted by
    // the new process.
    EXPECT_EQ(Await(device.CloudSave().Load({"k"})).at("k"), "before");
    EXPECT_EQ(device.Authentication().PlayerId(), player);
}

TEST_F(DaylilydTest, StopsCleanlyAndComesBackWithTheSameKeys) {
    auto server = Start();
    ASSERT_FALSE(server->Url().empty()) << server->ErrorOutput();
    HttpServiceSuite& device = Device(server->Url(), "device");
    const std::string player = device.Authentication().PlayerId();
    Await(device.CloudSave().Save({{"k", "v"}}));
    // SIGINT is stopped as cleanly as SIGTERM, which is used at the end of this test.
    EXPECT_EQ(server->Stop(SIGINT), 0);
    EXPECT_NE(server->ErrorOutput().find("stopped"), std::string::npos);
    struct stat info {};
    ASSERT_EQ(::stat((dir / "server" / "secrets.json").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions; 0600 means that the owner may
    // read and write and nobody else may do either.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The session signed before the stop still holds: the keys were kept, not made anew.
    auto again = Start();
    ASSERT_FALSE(again->Url().empty()) << again->ErrorOutput();
    HttpServiceSuite::ConnectOptions o;
    o.url = again->Url();
    // The folder used by the first suite, which holds its saved sign-in. A fresh folder would sign
    // in as a new player and prove nothing about the keys.
    o.dataDir = dir / "device";
    o.waitForReplies = true;
    auto sameDevice = HttpServiceSuite::Connect(o);
    Await(sameDevice->Initialize());
    Await(sameDevice->Authentication().SignInAnonymously());
    EXPECT_EQ(sameDevice->Authentication().PlayerId(), player);
    EXPECT_EQ(Await(sameDevice->CloudSave().Load({"k"})).at("k"), "v");
    EXPECT_EQ(again->Stop(SIGTERM), 0);
    // Nothing secret in the log.
    std::ifstream secrets(dir / "server" / "secrets.json");
    Json keys = Json::parse(secrets);
    const std::string log = again->ErrorOutput();
    // Both runs append to the same error file, so the search covers the start that made the keys
    // as well as the one that read them. The message on failure gives the name of the key, not its
    // value.
    for (const auto& [name, key] : keys.items()) EXPECT_EQ(log.find(key.get<std::string>()), std::string::npos) << name;
}

TEST_F(DaylilydTest, RefusesSecretsThatProveNothing) {
    const server::BackendSettings builtIn;
    struct Case {
        const char* name;
        Json keys;
        fs::perms perms;
        const char* messagePart;
    };
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    // The first case has good permissions and a bad session key, the second has good keys and bad
    // permissions, so each refusal has one possible cause.
    const std::vector<Case> cases = {
        {"built-in key",
         {{"sessionSigningKey", builtIn.sessionSigningKey}, {"googlePlayGamesKey", "a-key-of-its-own-1"},
          {"appleKey", "a-key-of-its-own-2"}},
         ownerOnly, "built-in development key"},
        {"readable by others",
         {{"sessionSigningKey", "a-key-of-its-own-0"}, {"googlePlayGamesKey", "a-key-of-its-own-1"},
          {"appleKey", "a-key-of-its-own-2"}},
         ownerOnly | fs::perms::others_read, "owner-only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = dir / "given-secrets.json";
        // Starts each case with a new file, so the permissions set for one case don't carry over
        // to the next.
        fs::remove(file);
        std::ofstream(file) << c.keys.dump();
        // Set explicitly after writing, because the permissions of a newly created file depend on
        // the umask of the test run.
        fs::permissions(file, c.perms);
        // The program appends to this file; without the removal, the message of an earlier case
        // could satisfy the check of a later one.
        fs::remove(dir / "daylilyd.err");
        auto server = Start({"--secrets", file.string()});
        EXPECT_TRUE(server->Url().empty());
        // The program must end by itself with status 2. A status of 127 would mean that it
        // couldn't be run at all, and -1 that it was still running after the wait.
        EXPECT_EQ(server->WaitForExit(std::chrono::seconds(15)), 2);
        const std::string log = server->ErrorOutput();
        EXPECT_NE(log.find(c.messagePart), std::string::npos) << log;
        EXPECT_EQ(log.find(builtIn.sessionSigningKey), std::string::npos);
        // The shared beginning of the made-up keys finds any of them, so a refusal may name the
        // problem but not quote the file.
        EXPECT_EQ(log.find("a-key-of-its-own"), std::string::npos);
    }
}

TEST_F(DaylilydTest, RefusesStorageOptionsThatDoNotGoTogetherAndNeverShowADatabasePassword) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        const char* messagePart;
    };
    // libpq quotes a connection string it cannot parse, password and all.
    const std::string badUri = "postgresql://bob:Hunter2%zzSecret@/nodb";
    // The cases range from options that contradict each other to a connection that fails. The last
    // two with badUri matter most for the password: %zz isn't a valid escape, so the string can't
    // be parsed.
    const std::vector<Case> cases = {
        {"database alone", {"--database", "postgresql://bob:Hunter2Secret@/nodb"}, "--database and --ranks go together"},
        {"ranks alone", {"--ranks", "redis://127.0.0.1:1"}, "--database and --ranks go together"},
        {"ranks not an address", {"--database", badUri, "--ranks", "127.0.0.1:6379"}, "--ranks needs redis://HOST:PORT"},
        {"database not reachable", {"--database", badUri, "--ranks", "redis://127.0.0.1:1"}, "Cannot connect to PostgreSQL"},
        {"backup of a database",
         {"--backup", (dir / "copy.sqlite3").string(), "--database", badUri, "--ranks", "redis://127.0.0.1:1"},
         "back a PostgreSQL database up with pg_dump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each case a log of its own, as error output is appended.
        fs::remove(dir / "daylilyd.err");
        auto server = Start(c.args);
        EXPECT_TRUE(server->Url().empty());
        EXPECT_EQ(server->WaitForExit(std::chrono::seconds(15)), 2);
        const std::string log = server->ErrorOutput();
        EXPECT_NE(log.find(c.messagePart), std::string::npos) << log;
        // Both passwords begin with these characters, so one search covers the plain string and
        // the one with the broken escape. The match stops before the percent sign, so a partly
        // quoted password is found too.
        EXPECT_EQ(log.find("Hunter2"), std::string::npos) << log;
    }
}

TEST_F(DaylilydTest, ASecondServerOnAPortInUseIsRefused) {
    auto first = Start();
    ASSERT_FALSE(first->Url().empty()) << first->ErrorOutput();
    // Drops the scheme, because --listen takes the host and port alone.
    const std::string address = first->Url().substr(std::string("http://").size());
    // The second server gets its own data folder and error file, so the port is the one thing the
    // two compete for and the first one's output doesn't mix into the log checked below.
    auto second = std::make_unique<DaylilydProcess>(
        std::vector<std::string>{"--data-dir", (dir / "other").string(), "--content-dir",
                                 std::string(DAYLILY_SOURCE_DIR) + "/content", "--listen", address},
        dir / "second.err");
    EXPECT_TRUE(second->Url().empty());
    EXPECT_EQ(second->WaitForExit(std::chrono::seconds(15)), 2);
    const std::string log = second->ErrorOutput();
    EXPECT_NE(log.find("cannot listen on " + address), std::string::npos) << log;
    // One newline in the whole log: the refusal is a single line, with no further errors after it.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // The first goes on serving every player.
    HttpServiceSuite& device = Device(first->Url(), "device");
    EXPECT_FALSE(device.Authentication().PlayerId().empty());
}

TEST_F(DaylilydTest, TheServerTimeRunsOnFromTheTimeGiven) {
    // Two seconds before midnight UTC, so a short wait is enough to see the date change.
    auto server = Start({"--server-time", "2027-01-01T23:59:58Z"});
    ASSERT_FALSE(server->Url().empty()) << server->ErrorOutput();
    HttpServiceSuite& device = Device(server->Url(), "device");
    auto serverTime = [&] {
        Json result = Await(device.CloudCode().CallEndpoint("ReturnServerTime", Json::object()));
        return *server::IsoTime::Parse(result.at("serverDateTime").get<std::string>());
    };
    const server::TimePoint first = serverTime();
    // Not an equality: some time passes between the start of the server and the first request.
    EXPECT_GE(first, *server::IsoTime::Parse("2027-01-01T23:59:58Z"));
    // The given time plus 2.1 seconds is just past midnight, 00:00:00.1 on the next day, even if
    // the first request took no time at all.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    // Midnight comes: the clock did not stand still at the time given.
    const server::TimePoint later = serverTime();
    // Two seconds and not 2.1: if times were cut to whole seconds, two moments 2.1 seconds apart
    // would still differ by at least 2.
    EXPECT_GE(later - first, std::chrono::seconds(2));
    EXPECT_GE(later, *server::IsoTime::Parse("2027-01-02T00:00:00Z"));
}

TEST_F(DaylilydTest, TheDefaultDataFolderIsItsOwnBesideTheGamesAndIsPrinted) {
    // Stands in for the user's data directory, so the default folder is worked out inside the
    // test's own folder and the real one isn't touched.
    const fs::path home = dir / "xdg";
    // A server folder left inside the game's by an older build moves out once.
    fs::create_directories(home / "daylily" / "daylilyd");
    {
        // The explicit --data-dir comes after the one from Start and replaces it, which leaves a
        // real database in the old place for the next server to find.
        auto old = Start({"--data-dir", (home / "daylily" / "daylilyd").string()});
        ASSERT_FALSE(old->Url().empty()) << old->ErrorOutput();
        HttpServiceSuite& device = Device(old->Url(), "device");
        Await(device.CloudSave().Save({{"k", "kept"}}));
        // The old server must have ended before its folder is moved from under it; the clean stop
        // also rules out a crash as the cause of anything missing later.
        ASSERT_EQ(old->Stop(SIGTERM), 0);
    }
    // Built directly, since Start would pass a --data-dir and the default would never be used. The
    // environment variable is set in the child process alone.
    auto server = std::make_unique<DaylilydProcess>(
        std::vector<std::string>{"--content-dir", std::string(DAYLILY_SOURCE_DIR) + "/content"}, dir / "own.err",
        std::vector<std::string>{"XDG_DATA_HOME=" + home.string()});
    ASSERT_FALSE(server->Url().empty()) << server->ErrorOutput();
    const std::vector<std::string>& lines = server->StartLines();
    // StartLines holds what was printed before the listening address, so finding the line there
    // also shows that the folder is announced before the server takes calls.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "daylilyd: data folder " + (home / "daylilyd").string()),
              lines.end());
    EXPECT_TRUE(fs::exists(home / "daylilyd" / "backend.sqlite3"));
    // The old folder must be gone: the data was moved, not copied, so there can't be two databases
    // drifting apart.
    EXPECT_FALSE(fs::exists(home / "daylily" / "daylilyd"));
    // The player's folder can go: the server's data stays.
    fs::remove_all(home / "daylily");
    HttpServiceSuite::ConnectOptions o;
    o.url = server->Url();
    // The device folder lies outside the removed one, so the saved sign-in is still there and the
    // same player comes back to read the value stored before the move.
    o.dataDir = dir / "device";
    o.waitForReplies = true;
    auto sameDevice = HttpServiceSuite::Connect(o);
    Await(sameDevice->Initialize());
    Await(sameDevice->Authentication().SignInAnonymously());
    EXPECT_EQ(Await(sameDevice->CloudSave().Load({"k"})).at("k"), "kept");
}

TEST_F(DaylilydTest, EventsRecordedBeforeSigtermAreWritten) {
    auto server = Start();
    ASSERT_FALSE(server->Url().empty()) << server->ErrorOutput();
    HttpServiceSuite& device = Device(server->Url(), "device");
    // Comes before the events, so that they are recorded with data collection on.
    Await(device.Analytics().StartDataCollection());
    for (int i = 0; i < 3; ++i) Await(device.Analytics().RecordEvent("scoreCollected", {{"userScore", i}}));
    // The file is read only after the server has ended, so what is counted is what the stop left
    // on disk, not what might follow later.
    ASSERT_EQ(server->Stop(SIGTERM), 0);
    std::ifstream in(dir / "server" / "analytics.jsonl");
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    // The file has one line per event, so the three events with scores 0, 1 and 2 give three
    // lines. More would mean that something was written twice.
    EXPECT_EQ(lines, 3);
}

TEST_F(DaylilydTest, AnOlderSecretsFileHandsItsProviderKeysToTheirOwnFile) {
    // All three keys together in one file, as the refusal test above also gives them; the server
    // has to split the two provider keys off by itself.
    const Json old = {{"sessionSigningKey", "an-older-session-key-0123456789"},
                      {"googlePlayGamesKey", "an-older-google-key-0123456789"},
                      {"appleKey", "an-older-apple-key-0123456789"}};
    fs::create_directories(dir / "server");
    const fs::path file = dir / "server" / "secrets.json";
    std::ofstream(file) << old.dump();
    // Needed for the server to start at all: it refuses a secrets file that others can read,
    // whatever the umask would have given here.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    auto server = Start();
    ASSERT_FALSE(server->Url().empty()) << server->ErrorOutput();
    const server::ProviderKeys keys = server::ProviderKeysFile::Read(dir / "server" / "provider-keys.json");
    // Compared with the values written above: a server that made new provider keys would also
    // leave a readable file, but not these contents.
    EXPECT_EQ(keys.googlePlayGamesKey, "an-older-google-key-0123456789") << "codes signed before keep working";
    EXPECT_EQ(keys.appleKey, "an-older-apple-key-0123456789");
}

TEST_F(DaylilydTest, ABackupOfARunningServerRestoresIntoAFreshFolder) {
    const std::string content = std::string(DAYLILY_SOURCE_DIR) + "/content";
    auto server = Start();
    ASSERT_FALSE(server->Url().empty()) << server->ErrorOutput();
    HttpServiceSuite& device = Device(server->Url(), "device");
    const std::string player = device.Authentication().PlayerId();
    // The latest writes are still in the write-ahead log, not yet in the file.
    for (int i = 0; i < 20; ++i) Await(device.CloudSave().Save({{"k" + std::to_string(i), "v" + std::to_string(i)}}));
    // A score is added besides the saves, so the backup is checked for leaderboard data as well as
    // for player data.
    Await(device.Leaderboards().AddPlayerScore("friday_leaderboard_buckets", 123));

    const fs::path file = dir / "backups" / "daylily.sqlite3";
    fs::create_directories(file.parent_path());
    // A second process on the data folder of the running server. It prints no listening address,
    // so its constructor reads to the end of the output and StartLines holds all of it.
    auto backup = std::make_unique<DaylilydProcess>(
        std::vector<std::string>{"--backup", file.string(), "--data-dir", (dir / "server").string()},
        dir / "backup.err");
    ASSERT_EQ(backup->WaitForExit(std::chrono::seconds(30)), 0) << backup->ErrorOutput();
    ASSERT_FALSE(backup->StartLines().empty());
    // The last line tells which way the copy was made. Copying the database file directly could
    // succeed too, but would not show that the running server's latest writes were included.
    EXPECT_NE(backup->StartLines().back().find("backed up the running server's database"), std::string::npos);
    // Killed once the copy exists, so the restored server below can't owe anything to the first
    // one.
    ASSERT_EQ(server->Stop(SIGKILL), 128 + SIGKILL);

    // A fresh folder: the copy as its database, the secrets beside it.
    const fs::path restored = dir / "restored";
    fs::create_directories(restored);
    // The copy must take the name that the server uses for the database in its data folder; under
    // another name it would not be found there.
    fs::copy_file(file, restored / "backend.sqlite3");
    // The backup is the database alone. Without the old secrets the restored server would sign
    // with other keys, and the device's saved session could not be recognized.
    for (const char* secret : {"secrets.json", "provider-keys.json"}) {
        fs::copy_file(dir / "server" / secret, restored / secret);
    }
    auto again = std::make_unique<DaylilydProcess>(
        std::vector<std::string>{"--data-dir", restored.string(), "--content-dir", content}, dir / "restored.err");
    ASSERT_FALSE(again->Url().empty()) << again->ErrorOutput();
    HttpServiceSuite::ConnectOptions o;
    o.url = again->Url();
    // The device keeps its old folder, so its saved sign-in is tried against the restored server,
    // and the same player id shows that both the account and the keys came across.
    o.dataDir = dir / "device";
    o.waitForReplies = true;
    auto sameDevice = HttpServiceSuite::Connect(o);
    Await(sameDevice->Initialize());
    Await(sameDevice->Authentication().SignInAnonymously());
    EXPECT_EQ(sameDevice->Authentication().PlayerId(), player);
    std::set<std::string> keys;
    for (int i = 0; i < 20; ++i) keys.insert("k" + std::to_string(i));
    // Load returns the entries it found, so a size of 20 means that none of the saves is missing,
    // the latest included.
    EXPECT_EQ(Await(sameDevice->CloudSave().Load(keys)).size(), 20u);
    EXPECT_EQ(Await(sameDevice->Leaderboards().GetPlayerScore("friday_leaderboard_buckets")).Score, 123);
    // Stopped before the next step, which needs a data folder with no server running on it.
    ASSERT_EQ(again->Stop(SIGTERM), 0);

    // With no server running, the copy is made from the file itself.
    fs::remove(file);
    // The earlier copy was removed first, so the check that the file exists can't be met by the
    // old one.
    auto offline = std::make_unique<DaylilydProcess>(
        std::vector<std::string>{"--backup", file.string(), "--data-dir", restored.string()}, dir / "offline.err");
    EXPECT_EQ(offline->WaitForExit(std::chrono::seconds(30)), 0) << offline->ErrorOutput();
    EXPECT_TRUE(fs::exists(file));
}

} // namespace
