// Who may do what: every call needs a valid session, and a session acts only
// for its own player.

#include "BackendFixture.hpp"

#include "server/auth/SessionTokens.hpp"

using namespace server;
using servertest::BackendFixture;
using servertest::ExpectError;

namespace {

class AccessTest : public BackendFixture {};

struct Operation {
    const char* name;
    ServiceArea area;
    std::function<void(Backend&, const std::string& token)> call;
};

std::vector<Operation> EveryTokenOperation() {
    const std::string board = "monday_leaderboard_buckets";
    return {
        {"LinkProvider", ServiceArea::Authentication,
         [](Backend& b, const std::string& t) { b.LinkProvider(t, IdentityProvider::Apple, "x"); }},
        {"GetPlayerInfo", ServiceArea::Authentication, [](Backend& b, const std::string& t) { b.GetPlayerInfo(t); }},
        {"UpdateDisplayName", ServiceArea::Authentication,
         [](Backend& b, const std::string& t) { b.UpdateDisplayName(t, "Frog"); }},
        {"SignOut", ServiceArea::Authentication, [](Backend& b, const std::string& t) { b.SignOut(t); }},
        {"SaveData", ServiceArea::CloudSave, [](Backend& b, const std::string& t) { b.SaveData(t, {{"k", "v"}}); }},
        {"SavePublicData", ServiceArea::CloudSave,
         [](Backend& b, const std::string& t) { b.SavePublicData(t, {{"k", "v"}}); }},
        {"LoadData", ServiceArea::CloudSave, [](Backend& b, const std::string& t) { b.LoadData(t, {"k"}); }},
        {"LoadPublicData", ServiceArea::CloudSave,
         [](Backend& b, const std::string& t) { b.LoadPublicData(t, "someone", {"k"}); }},
        {"DeleteData", ServiceArea::CloudSave, [](Backend& b, const std::string& t) { b.DeleteData(t, "k"); }},
        {"AddPlayerScore", ServiceArea::Leaderboards,
         [board](Backend& b, const std::string& t) { b.AddPlayerScore(t, board, 1); }},
        {"GetPlayerScore", ServiceArea::Leaderboards,
         [board](Backend& b, const std::string& t) { b.GetPlayerScore(t, board); }},
        {"GetScores", ServiceArea::Leaderboards, [board](Backend& b, const std::string& t) { b.GetScores(t, board, 0, 10); }},
        {"GetPlayerRange", ServiceArea::Leaderboards,
         [board](Backend& b, const std::string& t) { b.GetPlayerRange(t, board, 10); }},
        {"GetPeriod", ServiceArea::Leaderboards, [board](Backend& b, const std::string& t) { b.GetPeriod(t, board); }},
        {"CallFunction", ServiceArea::CloudCode,
         [](Backend& b, const std::string& t) { b.CallFunction(t, "ReturnServerTime", nlohmann::json::object()); }},
        {"GetEconomyConfiguration", ServiceArea::Economy,
         [](Backend& b, const std::string& t) { b.GetEconomyConfiguration(t); }},
        {"GetBalances", ServiceArea::Economy, [](Backend& b, const std::string& t) { b.GetBalances(t); }},
        {"SetBalance", ServiceArea::Economy, [](Backend& b, const std::string& t) { b.SetBalance(t, "COIN", 5); }},
        {"GetInventory", ServiceArea::Economy, [](Backend& b, const std::string& t) { b.GetInventory(t); }},
        {"AddInventoryItem", ServiceArea::Economy,
         [](Backend& b, const std::string& t) { b.AddInventoryItem(t, "WARP_TICKET"); }},
        {"DeleteInventoryItem", ServiceArea::Economy,
         [](Backend& b, const std::string& t) { b.DeleteInventoryItem(t, "WARP_TICKET"); }},
        {"MakeVirtualPurchase", ServiceArea::Economy,
         [](Backend& b, const std::string& t) { b.MakeVirtualPurchase(t, "BUY_REPLACE_AD"); }},
        {"StartDataCollection", ServiceArea::Analytics,
         [](Backend& b, const std::string& t) { b.StartDataCollection(t); }},
        {"RecordEvent", ServiceArea::Analytics,
         [](Backend& b, const std::string& t) { b.RecordEvent(t, "scoreCollected", {{"userScore", 3}}); }},
        {"FlushEvents", ServiceArea::Analytics, [](Backend& b, const std::string& t) { b.FlushEvents(t); }},
    };
}

TEST_F(AccessTest, ATokenUsedLatelyStopsAtItsSignOutAndItsExpiry) {
    Settings().sessionLifetime = std::chrono::hours(1);
    const std::string board = "monday_leaderboard_buckets";
    const std::string leaving = NewPlayer();
    const std::string expiring = NewPlayer();
    for (const std::string& token : {leaving, expiring}) Api().AddPlayerScore(token, board, 5);
    for (const std::string& token : {leaving, expiring}) {
        // Read twice: the second read finds the session and the period in memory.
        for (int i = 0; i < 2; ++i) EXPECT_EQ(Api().GetScores(token, board, 0, 10).total, 2);
        EXPECT_EQ(Api().GetPlayerRange(token, board, 5).size(), 2u);
    }
    Api().SignOut(leaving);
    ExpectError([&] { Api().GetScores(leaving, board, 0, 10); }, ServiceArea::Leaderboards, ErrorKind::Unauthorized);
    ExpectError([&] { Api().GetPlayerScore(leaving, board); }, ServiceArea::Leaderboards, ErrorKind::Unauthorized);
    Advance(std::chrono::minutes(61));
    ExpectError([&] { Api().GetPlayerRange(expiring, board, 5); }, ServiceArea::Leaderboards,
                ErrorKind::Unauthorized);
}

TEST_F(AccessTest, NoCallPassesWithoutAValidSession) {
    Settings().sessionLifetime = std::chrono::hours(1);
    SignInResult real = Api().SignInAnonymously(std::nullopt);
    SignInResult signedOut = Api().SignInAnonymously(std::nullopt);
    Api().SignOut(signedOut.sessionToken);
    SignInResult willExpire = Api().SignInAnonymously(std::nullopt);

    // The real session's claims signed with another key, as a forger would make them.
    std::optional<SessionClaims> claims = SessionTokens(Settings().sessionSigningKey).Verify(real.sessionToken);
    ASSERT_TRUE(claims);
    std::string forged = SessionTokens("not-the-backend-key").Sign(*claims);
    // Claims that last longer than the backend granted, re-signed without the key.
    SessionClaims longer = *claims;
    longer.expiresAt += std::chrono::hours(24 * 365);
    std::string extended = SessionTokens("guess").Sign(longer);

    std::string tampered = real.sessionToken;
    std::size_t payloadAt = tampered.find('.') + 3;
    tampered[payloadAt] = tampered[payloadAt] == 'A' ? 'B' : 'A';
    std::string unsignedToken = real.sessionToken.substr(0, real.sessionToken.rfind('.') + 1);

    Advance(std::chrono::minutes(30));
    SignInResult fresh = Api().SignInAnonymously(std::nullopt); // stays valid after the others expire
    Advance(std::chrono::minutes(31));

    const std::pair<const char*, std::string> badTokens[] = {
        {"empty", ""},
        {"garbage", "hello"},
        {"tampered payload", tampered},
        {"signature removed", unsignedToken},
        {"signed with another key", forged},
        {"extended without the key", extended},
        {"signed out", signedOut.sessionToken},
        {"expired", willExpire.sessionToken},
        {"resume token used as a session", fresh.resumeToken},
    };
    for (const Operation& op : EveryTokenOperation()) {
        for (const auto& [why, token] : badTokens) {
            SCOPED_TRACE(std::string(op.name) + " with a token that is " + why);
            ExpectError([&] { op.call(Api(), token); }, op.area, ErrorKind::Unauthorized);
        }
    }
    // None of those calls left a trace for the real player.
    EXPECT_TRUE(Api().LoadData(fresh.sessionToken, {}).empty());
}

TEST_F(AccessTest, APlayerReadsAndWritesOnlyItsOwnPrivateKeys) {
    std::string alice = NewPlayer();
    std::string bob = NewPlayer();
    Api().SaveData(alice, {{"DailyHighScore", "42"}});
    Api().SaveData(bob, {{"DailyHighScore", "7"}});

    EXPECT_EQ(Api().LoadData(alice, {"DailyHighScore"}).at("DailyHighScore"), "42");
    EXPECT_EQ(Api().LoadData(bob, {"DailyHighScore"}).at("DailyHighScore"), "7")
        << "Bob's save did not reach Alice's key, nor Alice's his";
    // Private data is not readable through the public read, even by id.
    EXPECT_TRUE(Api().LoadPublicData(bob, PlayerId(alice), {"DailyHighScore"}).empty());
    EXPECT_TRUE(Api().LoadPublicData(bob, PlayerId(alice), {}).empty());
}

TEST_F(AccessTest, PublicKeysAreReadableByAllAndWrittenOnlyByTheirOwner) {
    std::string alice = NewPlayer();
    std::string bob = NewPlayer();
    Api().SavePublicData(alice, {{"lastPlaythrough", "{\"ghost\":1}"}});
    Api().SavePublicData(bob, {{"lastPlaythrough", "{\"ghost\":2}"}});

    EXPECT_EQ(Api().LoadPublicData(bob, PlayerId(alice), {"lastPlaythrough"}).at("lastPlaythrough"), "{\"ghost\":1}");
    EXPECT_EQ(Api().LoadPublicData(alice, PlayerId(alice), {"lastPlaythrough"}).at("lastPlaythrough"),
              "{\"ghost\":1}");
    EXPECT_EQ(Api().LoadPublicData(alice, PlayerId(bob), {"lastPlaythrough"}).at("lastPlaythrough"), "{\"ghost\":2}");
    // Public and private keys of the same name are separate.
    EXPECT_TRUE(Api().LoadData(alice, {"lastPlaythrough"}).empty());
}

TEST_F(AccessTest, ScoresArePostedOnlyForTheCaller) {
    std::string alice = NewPlayer();
    std::string bob = NewPlayer();
    LeaderboardEntry posted = Api().AddPlayerScore(alice, "Debug", 50);
    EXPECT_EQ(posted.playerId, PlayerId(alice));
    ExpectError([&] { Api().GetPlayerScore(bob, "Debug"); }, ServiceArea::Leaderboards, ErrorKind::NotFound);
    LeaderboardPage page = Api().GetScores(bob, "Debug", 0, 10);
    ASSERT_EQ(page.results.size(), 1u);
    EXPECT_EQ(page.results[0].playerId, PlayerId(alice));
}

TEST_F(AccessTest, EconomyChangesOnlyTheCallersWallet) {
    std::string alice = NewPlayer();
    std::string bob = NewPlayer();
    Api().SetBalance(alice, "COIN", 500);
    Api().AddInventoryItem(alice, "WARP_TICKET", std::string("WARP_TICKET"));
    EXPECT_EQ(Api().GetBalances(bob)[0].balance, 0);
    EXPECT_TRUE(Api().GetInventory(bob).items.empty());
    ExpectError([&] { Api().DeleteInventoryItem(bob, "WARP_TICKET"); }, ServiceArea::Economy, ErrorKind::Refused);
    EXPECT_EQ(Api().GetInventory(alice).items.size(), 1u);
}

} // namespace
