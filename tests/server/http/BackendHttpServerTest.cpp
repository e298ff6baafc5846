// daylilyd's HTTP front over a backend in a temporary folder, on a free
// loopback port: every endpoint answers its errors with the status and the
// error body of their kind.

#include "server/BackendFixture.hpp"

#include "server/http/BackendEndpoints.hpp"
#include "server/http/BackendHttpServer.hpp"
#include "protocol/WireFormat.hpp"

#include <httplib.h>

#include <mutex>
#include <vector>

namespace servertest {
namespace {

using Json = nlohmann::json;

class BackendHttpServerTest : public BackendFixture {
protected:
    void SetUp() override {
        Api();
        server::HttpServerSettings s;
        s.port = 0;
        s.threads = 2;
        s.maxBodyBytes = 64 * 1024;
        s.log = [this](const std::string& line) {
            std::lock_guard lock(logMutex);
            logLines.push_back(line);
        };
        http = std::make_unique<server::BackendHttpServer>(Api(), s);
        port = http->Start();
        client = std::make_unique<httplib::Client>("127.0.0.1", port);
        client->set_read_timeout(5, 0);
    }
    void TearDown() override {
        client.reset();
        http.reset();
    }

    struct Answer {
        int status = 0;
        Json body;
    };
    Answer Post(const std::string& path, const std::string& body, const std::string& token = "") {
        httplib::Headers headers;
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        auto res = client->Post(path.c_str(), headers, body, "application/json");
        if (!res) return {-1, nullptr};
        return {res->status, Json::parse(res->body, nullptr, false)};
    }
    Answer PostJson(const std::string& path, const Json& body, const std::string& token = "") {
        return Post(path, body.dump(), token);
    }
    std::string SignIn() {
        Answer a = PostJson("/v1/auth/sign-in-anonymously", Json::object());
        return a.body.value("sessionToken", "");
    }

    std::unique_ptr<server::BackendHttpServer> http;
    std::unique_ptr<httplib::Client> client;
    int port = 0;
    std::mutex logMutex;
    std::vector<std::string> logLines;
};

TEST_F(BackendHttpServerTest, ErrorsKeepTheirKindAreaAndStatus) {
    const std::string alice = SignIn();
    const std::string bob = SignIn();
    ASSERT_FALSE(alice.empty());
    ASSERT_EQ(PostJson("/v1/cloud-save/save", Json{{"entries", {{"secret", "alice's"}}}}, alice).status, 200);
    const std::string aliceId = PostJson("/v1/auth/player-info", Json::object(), alice).body.value("playerId", "");
    server::BackendSettings defaults;
    // An expired session: one signed with this backend's key, a day and more ago.
    Advance(std::chrono::hours(-25));
    const std::string expired = SignIn();
    Advance(std::chrono::hours(25));

    struct Case {
        const char* name;
        std::string path;
        std::string body;
        std::string token;
        int status;
        const char* area; // empty: no area (the request never reached a service)
        const char* kind;
        const char* messagePart;
    };
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    const std::vector<Case> cases = {
        {"no token", "/v1/cloud-save/load", R"({"keys": []})", "", 401, "CloudSave", "Unauthorized", ""},
        {"forged token", "/v1/leaderboards/get-player-score", R"({"board": "monday_leaderboard_buckets"})",
         "v1.forged.token", 401, "Leaderboards", "Unauthorized", ""},
        {"expired token", "/v1/economy/balances", "{}", expired, 401, "Economy", "Unauthorized", ""},
        {"bad JSON", "/v1/cloud-save/save", R"({"entries": )", alice, 400, "CloudSave", "Validation", "not valid JSON"},
        {"not an object", "/v1/cloud-save/save", "[1, 2]", alice, 400, "CloudSave", "Validation", "JSON object"},
        {"too deep", "/v1/functions/call", deep, alice, 400, "CloudCode", "Validation", "nested deeper"},
        {"missing field", "/v1/leaderboards/add-player-score", R"({"board": "monday_leaderboard_buckets"})", alice,
         400, "Leaderboards", "Validation", "'score' is missing"},
        {"wrong type", "/v1/leaderboards/add-player-score",
         R"({"board": "monday_leaderboard_buckets", "score": "many"})", alice, 400, "Leaderboards", "Validation",
         "'score' must be a number"},
        {"wrong value type", "/v1/cloud-save/save", R"({"entries": {"k": 3}})", alice, 400, "CloudSave",
         "Validation", "'entries'"},
        {"unknown board", "/v1/leaderboards/get-scores", R"({"board": "no_such_board", "offset": 0, "limit": 10})",
         alice, 404, "Leaderboards", "NotFound", ""},
        {"no entry yet", "/v1/leaderboards/get-player-score", R"({"board": "monday_leaderboard_buckets"})", alice,
         404, "Leaderboards", "NotFound", "Leaderboard entry could not be found"},
        {"bad limit", "/v1/leaderboards/get-scores",
         R"({"board": "monday_leaderboard_buckets", "offset": 0, "limit": 100000})", alice, 400, "Leaderboards",
         "Validation", ""},
        {"too many keys", "/v1/cloud-save/load",
         Json{{"keys", std::vector<std::string>(defaults.storeMaxKeysPerCall + 1, "k")}}.dump(), alice, 400,
         "CloudSave", "Validation", "keys per request"},
        {"unknown function", "/v1/functions/call", R"({"name": "NoSuchFunction", "args": {}})", alice, 404,
         "CloudCode", "NotFound", ""},
        {"economy refusal", "/v1/economy/make-virtual-purchase", R"({"purchaseId": "NO_SUCH_PURCHASE"})", alice, 422,
         "Economy", "Refused", ""},
        {"bad provider code", "/v1/auth/sign-in-with-provider",
         R"({"provider": "google-play-games", "credential": "gpgcode.abc.def"})", "", 403, "Authentication",
         "InvalidCredential", ""},
        {"unknown provider", "/v1/auth/sign-in-with-provider", R"({"provider": "elsewhere", "credential": "x"})", "",
         400, "Authentication", "Validation", "provider"},
        {"oversize body", "/v1/cloud-save/save", std::string(70 * 1024, ' '), alice, 413, "", "Validation",
         "larger than"},
        {"unknown endpoint", "/v1/cloud-save/everything", "{}", alice, 404, "", "NotFound", "No such endpoint"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Answer a = Post(c.path, c.body, c.token);
        EXPECT_EQ(a.status, c.status) << a.body.dump();
        ASSERT_TRUE(a.body.is_object() && a.body.contains("error")) << a.body.dump();
        const Json& e = a.body["error"];
        EXPECT_EQ(e.value("area", ""), c.area);
        EXPECT_EQ(e.value("kind", ""), c.kind);
        EXPECT_NE(e.value("message", "").find(c.messagePart), std::string::npos) << e.dump();
        if (*c.area) {
            std::optional<protocol::WireError> error = protocol::WireFormat::ErrorFrom(a.body);
            ASSERT_TRUE(error);
            EXPECT_EQ(protocol::ToString(error->kind), c.kind);
        }
    }
    // Economy refusals keep their reason.
    Answer refused = Post("/v1/economy/make-virtual-purchase", R"({"purchaseId": "NO_SUCH_PURCHASE"})", alice);
    EXPECT_EQ(protocol::WireFormat::ErrorFrom(refused.body)->reason, server::EconomyReason::UnknownPurchase);

    // Another player's token never reaches a private key: Bob's load is his own
    // data, and Alice's private key is not among her public ones.
    EXPECT_EQ(Post("/v1/cloud-save/load", R"({"keys": ["secret"]})", bob).body, Json({{"entries", Json::object()}}));
    Answer publicRead = PostJson("/v1/cloud-save/load-public", Json{{"playerId", aliceId}, {"keys", {"secret"}}}, bob);
    EXPECT_EQ(publicRead.status, 200);
    EXPECT_EQ(publicRead.body, Json({{"entries", Json::object()}}));
    EXPECT_EQ(Post("/v1/cloud-save/load", R"({"keys": ["secret"]})", alice).body["entries"]["secret"], "alice's");

    // One log line per failed request, and never a token in it.
    std::lock_guard lock(logMutex);
    EXPECT_EQ(logLines.size(), cases.size() + 1);
    for (const std::string& line : logLines) {
        EXPECT_EQ(line.find(alice), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

TEST_F(BackendHttpServerTest, EveryEndpointServesItsOperation) {
    const std::string token = SignIn();
    const std::string other = SignIn();
    const std::string otherId = PostJson("/v1/auth/player-info", Json::object(), other).body.value("playerId", "");
    ASSERT_EQ(PostJson("/v1/cloud-save/save-public", Json{{"entries", {{"name", "Otto"}}}}, other).status, 200);
    struct Step {
        std::string path;
        Json body;
        std::function<void(const Json&)> check;
    };
    const std::vector<Step> steps = {
        {"/v1/auth/update-display-name", {{"name", "Ann"}},
         [](const Json& j) { EXPECT_EQ(j["displayName"].get<std::string>().rfind("Ann#", 0), 0u); }},
        {"/v1/auth/player-info", Json::object(), [](const Json& j) { EXPECT_TRUE(j["displayName"].is_string()); }},
        {"/v1/cloud-save/save", {{"entries", {{"a", "1"}, {"b", "2"}}}}, [](const Json&) {}},
        {"/v1/cloud-save/delete", {{"key", "b"}}, [](const Json&) {}},
        {"/v1/cloud-save/load", {{"keys", Json::array()}},
         [](const Json& j) { EXPECT_EQ(j["entries"], Json({{"a", "1"}})); }},
        {"/v1/cloud-save/load-public", {{"playerId", otherId}, {"keys", {"name"}}},
         [](const Json& j) { EXPECT_EQ(j["entries"], Json({{"name", "Otto"}})); }},
        {"/v1/leaderboards/add-player-score", {{"board", "monday_leaderboard_buckets"}, {"score", 12.5}},
         [](const Json& j) { EXPECT_EQ(j["score"], 12.5); }},
        {"/v1/leaderboards/get-player-score", {{"board", "monday_leaderboard_buckets"}},
         [](const Json& j) { EXPECT_EQ(j["rank"], 0); }},
        {"/v1/leaderboards/get-scores", {{"board", "monday_leaderboard_buckets"}, {"offset", 0}, {"limit", 5}},
         [](const Json& j) { EXPECT_EQ(j["total"], 1); }},
        {"/v1/leaderboards/get-player-range", {{"board", "monday_leaderboard_buckets"}, {"rangeLimit", 3}},
         [](const Json& j) { EXPECT_EQ(j.size(), 1u); }},
        {"/v1/leaderboards/get-period", {{"board", "monday_leaderboard_buckets"}},
         [](const Json& j) { EXPECT_TRUE(j["end"].is_string()); }},
        {"/v1/functions/call", {{"name", "ReturnServerTime"}, {"args", Json::object()}},
         [](const Json& j) { EXPECT_TRUE(j["result"]["serverDateTime"].is_string()); }},
        {"/v1/economy/configuration", Json::object(),
         [](const Json& j) { EXPECT_NO_THROW(protocol::WireFormat::EconomyDefinitionsFrom(j)); }},
        {"/v1/economy/set-balance", {{"currencyId", "COIN"}, {"balance", 500}},
         [](const Json& j) { EXPECT_EQ(j["balance"], 500); }},
        {"/v1/economy/balances", Json::object(), [](const Json& j) { EXPECT_TRUE(j.is_array()); }},
        {"/v1/economy/add-inventory-item", {{"itemId", "SKIN_3_RED_FROG"}},
         [](const Json& j) { EXPECT_EQ(j["itemId"], "SKIN_3_RED_FROG"); }},
        {"/v1/economy/inventory", {{"limit", 10}}, [](const Json& j) { EXPECT_EQ(j["items"].size(), 1u); }},
        {"/v1/analytics/start-data-collection", Json::object(), [](const Json&) {}},
        {"/v1/analytics/record-event", {{"name", "runStarted"}, {"parameters", {{"n", 1}}}},
         [](const Json& j) { EXPECT_EQ(j["recorded"], true); }},
        {"/v1/analytics/flush", Json::object(), [](const Json& j) { EXPECT_EQ(j["written"], 1); }},
        {"/v1/auth/sign-out", Json::object(), [](const Json&) {}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.path);
        Answer a = PostJson(s.path, s.body, token);
        EXPECT_EQ(a.status, 200) << a.body.dump();
        s.check(a.body);
    }
    // After sign-out the token is refused.
    EXPECT_EQ(PostJson("/v1/auth/player-info", Json::object(), token).status, 401);
}

TEST_F(BackendHttpServerTest, LogLinesNameTheFieldNeverItsValue) {
    const std::string token = SignIn();
    const std::string marker = "zzMarker42";
    struct Case {
        std::string path;
        Json body;
        const char* field;
    };
    const std::vector<Case> cases = {
        {"/v1/leaderboards/get-scores", {{"board", marker}, {"offset", 0}, {"limit", 1}}, "board"},
        {"/v1/leaderboards/add-player-score", {{"board", "monday_leaderboard_buckets"}, {"score", -42.4242}}, "score"},
        {"/v1/auth/sign-in-with-provider", {{"provider", marker}, {"credential", marker}}, "provider"},
        {"/v1/economy/set-balance", {{"currencyId", marker}, {"balance", 1}}, "currencyId"},
        {"/v1/economy/add-inventory-item", {{"itemId", marker}}, "itemId"},
        {"/v1/economy/delete-inventory-item", {{"instanceId", marker}}, "instanceId"},
        {"/v1/economy/inventory", {{"after", marker}}, "after"},
        {"/v1/economy/make-virtual-purchase", {{"purchaseId", marker}}, "purchaseId"},
        {"/v1/functions/call", {{"name", marker}, {"args", Json::object()}}, "name"},
        {"/v1/leaderboards/get-period", {{"board", "monday_leaderboard_buckets"}, {"periodAt", "9999-12-31T00:00:00Z"}},
         "periodAt"},
    };
    for (const Case& c : cases) EXPECT_NE(PostJson(c.path, c.body, token).status, 200) << c.path;
    // A value that is not UTF-8 under a key that is the caller's own text.
    EXPECT_EQ(Post("/v1/cloud-save/save", "{\"entries\": {\"" + marker + "\": \"\xff\"}}", token).status, 400);
    EXPECT_EQ(PostJson("/v1/" + marker, Json::object(), token).status, 404);
    std::lock_guard lock(logMutex);
    ASSERT_EQ(logLines.size(), cases.size() + 2);
    for (std::size_t i = 0; i < logLines.size(); ++i) {
        const std::string& line = logLines[i];
        EXPECT_EQ(line.find(marker), std::string::npos) << line;
        EXPECT_EQ(line.find("42.42"), std::string::npos) << line;
        if (i < cases.size()) {
            EXPECT_NE(line.find(std::string("'") + cases[i].field + "'"), std::string::npos) << line;
        }
    }
}

TEST_F(BackendHttpServerTest, StopFinishesAndRefusesLaterConnections) {
    ASSERT_FALSE(SignIn().empty());
    http->Stop();
    http->Stop(); // twice is harmless
    Answer a = PostJson("/v1/auth/sign-in-anonymously", Json::object());
    EXPECT_EQ(a.status, -1);
}

} // namespace
} // namespace servertest
