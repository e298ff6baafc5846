// Two daylilyd processes on one PostgreSQL database and one Redis, with one
// --secrets file: a player signed in on one is served by the other, and when
// one is killed (SIGKILL) in the middle of a stream of acknowledged writes to
// both, nothing acknowledged is lost and the other goes on serving: the writes
// that went to the dead one are sent again, under their request ids, to the
// living one, as the game's durable queue sends them. Only on a run with
// PostgreSQL and Redis (tests/support/with_postgres_and_redis.sh).

#include "../TestDatabase.hpp"

#include "services/http/DaylilydProcess.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using servertest::TestDatabase;
using servicestest::DaylilydProcess;

constexpr const char* Board = "tuesday_leaderboard_buckets";

class TwoServersTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!TestDatabase::Server()) GTEST_SKIP() << "a run with PostgreSQL and Redis";
        database_.emplace();
        // The session key both servers sign with, readable by its owner only.
        std::ofstream(dir_ / "secrets.json") << Json{{"sessionSigningKey", std::string(64, 'k') + "-two-servers"}}.dump();
        fs::permissions(dir_ / "secrets.json", fs::perms::owner_read | fs::perms::owner_write);
    }

    std::unique_ptr<DaylilydProcess> Start(const std::string& name) {
        const fs::path data = dir_ / name;
        if (!fs::exists(data)) {
            fs::create_directory(data);
            fs::permissions(data, fs::perms::owner_all);
            // The identity providers' keys of the first server, for every server.
            if (fs::exists(dir_ / "a" / "provider-keys.json")) {
                fs::copy_file(dir_ / "a" / "provider-keys.json", data / "provider-keys.json");
            }
        }
        return std::make_unique<DaylilydProcess>(
            std::vector<std::string>{"--data-dir", data.string(), "--secrets", (dir_ / "secrets.json").string(),
                                     "--content-dir", std::string(DAYLILY_SOURCE_DIR) + "/content", "--database",
                                     database_->Uri(), "--ranks", *TestDatabase::Redis(), "--threads", "4"},
            dir_ / (name + ".err"));
    }

    /// POSTs a call; the answer's JSON, or null when it failed (a dead server, an error).
    static Json Call(const std::string& url, const std::string& path, const Json& body, const std::string& token) {
        httplib::Client client(url);
        client.set_connection_timeout(2, 0);
        client.set_read_timeout(5, 0);
        httplib::Headers h;
        if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
        auto res = client.Post(path.c_str(), h, body.dump(), "application/json");
        return res && res->status == 200 ? Json::parse(res->body) : Json();
    }

    const TempFolder folder_{"two-servers"};
    const fs::path dir_ = folder_.path();
    std::optional<TestDatabase> database_;
};

TEST_F(TwoServersTest, OneKilledInTheMiddleOfAcknowledgedWritesLosesNoneAndTheOtherServesOn) {
    auto a = Start("a");
    ASSERT_FALSE(a->Url().empty()) << a->ErrorOutput();
    auto b = Start("b");
    ASSERT_FALSE(b->Url().empty()) << b->ErrorOutput();
    const std::string urlA = a->Url();
    const std::string urlB = b->Url();

    // Players sign in on the first; the second takes their tokens as its own.
    constexpr int Players = 8;
    std::vector<std::string> tokens;
    for (int p = 0; p < Players; ++p) {
        Json signedIn = Call(urlA, "/v1/auth/sign-in-anonymously", Json::object(), "");
        ASSERT_FALSE(signedIn.is_null());
        tokens.push_back(signedIn.at("sessionToken").get<std::string>());
        ASSERT_FALSE(Call(urlB, "/v1/auth/player-info", Json::object(), tokens.back()).is_null());
    }

    // Write i: player i % Players posts score i and saves i, on the two
    // servers in turn. A write the first server does not answer goes to the
    // second under the same request ids.
    std::vector<int> acknowledged(Players, 0);
    std::atomic<int> writes{0};
    std::atomic<bool> firstGone{false};
    std::atomic<int> resent{0};
    std::atomic<bool> stop{false};
    std::atomic<bool> failed{false};
    std::string failure; // read once the stream has ended
    std::thread stream([&] {
        for (int i = 1; !stop; ++i) {
            const int p = i % Players;
            const std::string& token = tokens[std::size_t(p)];
            auto write = [&](const std::string& url) {
                const std::string id = std::to_string(i);
                return !Call(url, "/v1/leaderboards/add-player-score",
                             {{"board", Board}, {"score", i}, {"requestId", "post-" + id}}, token)
                            .is_null() &&
                       !Call(url, "/v1/cloud-save/save", {{"entries", {{"n", id}}}, {"requestId", "save-" + id}}, token)
                            .is_null();
            };
            const bool toFirst = i % 2 == 0 && !firstGone;
            if (!write(toFirst ? urlA : urlB)) {
                if (!toFirst) {
                    failure = "the second server failed write " + std::to_string(i);
                    failed = true;
                    break;
                }
                firstGone = true;
                ++resent;
                if (!write(urlB)) {
                    failure = "the second server failed the resent write " + std::to_string(i);
                    failed = true;
                    break;
                }
            }
            acknowledged[std::size_t(p)] = i;
            ++writes;
        }
    });
    while (writes < 300 && !failed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(a->Stop(SIGKILL), 128 + SIGKILL);
    const int atKill = writes;
    while (writes < atKill + 200 && !failed) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    stop = true;
    stream.join();
    ASSERT_TRUE(failure.empty()) << failure << "\n" << b->ErrorOutput();
    EXPECT_TRUE(firstGone);
    EXPECT_GE(resent, 1);

    // Every acknowledged write is there, read from the living server, and from
    // a new one started on the same database.
    auto again = Start("a");
    ASSERT_FALSE(again->Url().empty()) << again->ErrorOutput();
    for (const std::string& url : {urlB, again->Url()}) {
        SCOPED_TRACE(url);
        Json board = Call(url, "/v1/leaderboards/get-scores", {{"board", Board}, {"offset", 0}, {"limit", 100}},
                          tokens[0]);
        ASSERT_FALSE(board.is_null());
        ASSERT_EQ(board.at("total").get<int>(), Players);
        for (int p = 0; p < Players; ++p) {
            SCOPED_TRACE(p);
            const std::string& token = tokens[std::size_t(p)];
            Json mine = Call(url, "/v1/leaderboards/get-player-score", {{"board", Board}}, token);
            ASSERT_FALSE(mine.is_null());
            EXPECT_EQ(mine.at("score").get<int>(), acknowledged[std::size_t(p)]);
            Json saved = Call(url, "/v1/cloud-save/load", {{"keys", {"n"}}}, token);
            ASSERT_FALSE(saved.is_null());
            EXPECT_EQ(saved.at("entries").at("n").get<std::string>(), std::to_string(acknowledged[std::size_t(p)]));
        }
        // The ranks agree with the records: best first.
        const Json& results = board.at("results");
        for (std::size_t r = 1; r < results.size(); ++r) {
            EXPECT_GT(results[r - 1].at("score").get<int>(), results[r].at("score").get<int>());
        }
    }
}

} // namespace
