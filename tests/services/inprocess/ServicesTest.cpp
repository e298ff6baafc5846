// Each service through the in-process transport, end to end.

#include "../ServicesFixture.hpp"

#include "server/time/IsoTime.hpp"
#include "services/economy/EconomyException.hpp"
#include "services/leaderboards/LeaderboardsException.hpp"
#include "support/TempFolder.hpp"

#include <fstream>

using namespace services;
using servicestest::Is;
using servicestest::ServicesFixture;

namespace {

class ServicesTest : public ServicesFixture {};

TEST_F(ServicesTest, CloudSaveTellsValuesAbsentKeysAndOtherPlayersPublicData) {
    StartSignedIn();
    CloudSaveService& store = Suite().CloudSave();
    // An empty string is a stored value like any other. It comes back as an empty string, while a
    // key that was never saved is left out of the map.
    Await(store.Save({{"PlayerName", "Frog"}, {"AnalyticsConsent", ""}}));
    std::map<std::string, std::string> loaded = Await(store.Load({"PlayerName", "AnalyticsConsent", "Missing"}));
    EXPECT_EQ(loaded.at("PlayerName"), "Frog");
    EXPECT_EQ(loaded.at("AnalyticsConsent"), "");
    EXPECT_FALSE(loaded.contains("Missing"));
    Await(store.Delete("PlayerName"));
    EXPECT_FALSE(Await(store.Load({"PlayerName"})).contains("PlayerName"));

    // Public data is written by its own call. Asking for a private key through LoadPublic gives an
    // empty map and no error.
    Await(store.SavePublic({{"lastPlaythrough", "{}"}}));
    auto other = OtherDevice();
    StartSignedIn(*other);
    std::string me = Suite().Authentication().PlayerId();
    EXPECT_EQ(Await(other->CloudSave().LoadPublic(me, {"lastPlaythrough"})).at("lastPlaythrough"), "{}");
    EXPECT_TRUE(Await(other->CloudSave().LoadPublic(me, {"AnalyticsConsent"})).empty()) << "private stays private";
}

TEST_F(ServicesTest, LeaderboardsKeepTheBestAndReadAroundThePlayer) {
    StartSignedIn();
    LeaderboardsService& boards = Suite().Leaderboards();
    const std::string board = "friday_leaderboard_buckets";
    // Each round signs in a new device and so a new player, because one player posting 5, 9 and 1
    // would leave a single entry on the board.
    for (int score : {5, 9, 1}) {
        auto other = OtherDevice();
        StartSignedIn(*other);
        Await(other->Leaderboards().AddPlayerScore(board, score));
    }
    // Ranks count from zero: 9 holds rank 0, so 7 gets rank 1.
    LeaderboardEntry mine = Await(boards.AddPlayerScore(board, 7));
    EXPECT_EQ(mine.Rank, 1);
    EXPECT_EQ(Await(boards.AddPlayerScore(board, 0)).Score, 7) << "a default 0 never lowers a better score";
    EXPECT_EQ(Await(boards.GetPlayerScore(board)).PlayerId, Suite().Authentication().PlayerId());
    // A range of 1 takes one neighbour on either side, giving 9, 7 and 5. The score of 1 lies
    // outside it.
    std::vector<LeaderboardEntry> around = Await(boards.GetPlayerRange(board, 1));
    ASSERT_EQ(around.size(), 3u);
    EXPECT_EQ(around[0].Score, 9);
    EXPECT_EQ(around[2].Score, 5);
    // The page starts at offset 0 and holds up to 3 entries, while Total counts the whole board
    // with its four players.
    LeaderboardScoresPage top = Await(boards.GetScores(board, 0, 3));
    EXPECT_EQ(top.Total, 4);
    EXPECT_EQ(top.Results.size(), 3u);
    EXPECT_EQ(top.Results[2].Rank, 2);
}

TEST_F(ServicesTest, EconomyConfigurationBalancesInventoryAndPurchase) {
    StartSignedIn();
    EconomyService& economy = Suite().Economy();
    // The getters answer at once from the configuration that SyncConfiguration brings in, so they
    // have to be called after it.
    EXPECT_TRUE(economy.GetVirtualPurchases().empty()) << "nothing before the first sync";
    Await(economy.SyncConfiguration());
    std::vector<VirtualPurchaseDefinition> purchases = economy.GetVirtualPurchases();
    ASSERT_FALSE(purchases.empty());
    EXPECT_EQ(purchases[0].Id, "BUY_REPLACE_AD");
    ASSERT_EQ(purchases[0].Costs.size(), 1u);
    EXPECT_EQ(purchases[0].Costs[0].Kind, ResourceKind::Currency);
    EXPECT_EQ(purchases[0].Rewards[0].Kind, ResourceKind::InventoryItem);
    ASSERT_TRUE(economy.GetInventoryItem("SKIN_32_COOL_FROG"));
    EXPECT_EQ(economy.GetInventoryItem("SKIN_32_COOL_FROG")->CustomData.at("availability"), "dailystore");
    EXPECT_FALSE(economy.GetInventoryItem("NOPE"));

    // The purchase takes 150 down to 50, so it costs 100. The second attempt further down fails
    // because 50 no longer covers it.
    Await(economy.SetBalance("COIN", 150));
    MakeVirtualPurchaseResult bought = Await(economy.MakeVirtualPurchase("BUY_REPLACE_AD"));
    ASSERT_EQ(bought.InventoryRewards.size(), 1u);
    EXPECT_EQ(bought.InventoryRewards[0].Id, "REPLACE_AD");
    std::vector<PlayerBalance> balances = Await(economy.GetBalances());
    EXPECT_EQ(balances[0].CurrencyId, "COIN");
    EXPECT_EQ(balances[0].Balance, 50);
    EXPECT_TRUE(Is<EconomyException>(FailureOf(economy.MakeVirtualPurchase("BUY_REPLACE_AD"))));

    // The second argument is the id for this one owned item, which is separate from the id of its
    // definition. Here both are the same text.
    PlayersInventoryItem ticket = Await(economy.AddInventoryItem("WARP_TICKET", std::string("WARP_TICKET")));
    EXPECT_EQ(ticket.PlayersInventoryItemId, "WARP_TICKET");
    // The first field is the cursor and the second the page size. One of two items is returned, so
    // Next is set.
    InventoryPage page = Await(economy.GetInventory({std::nullopt, 1}));
    ASSERT_EQ(page.Items.size(), 1u);
    EXPECT_EQ(page.Items[0].InventoryItemId, "REPLACE_AD");
    ASSERT_TRUE(page.Next);
    // A size of 0 does not ask for an empty page: the remaining item is returned.
    InventoryPage rest = Await(economy.GetInventory({page.Next, 0}));
    ASSERT_EQ(rest.Items.size(), 1u);
    // Deletion goes by the owned item's id, not the definition's, and leaves one of the two items.
    Await(economy.DeleteInventoryItem(rest.Items[0].PlayersInventoryItemId));
    EXPECT_EQ(Await(economy.GetInventory()).Items.size(), 1u);
}

TEST_F(ServicesTest, ReturnServerTimeFollowsTheServerClock) {
    StartSignedIn();
    // With the clock fixed, the frames the call takes do not change the answer, so the whole
    // string can be compared, down to the added milliseconds.
    Backend().Clock().SetFixed(*server::IsoTime::Parse("2025-01-31T23:30:00Z"));
    nlohmann::json result = Await(Suite().CloudCode().CallEndpoint("ReturnServerTime", nlohmann::json::object()));
    EXPECT_EQ(result.at("serverDateTime"), "2025-01-31T23:30:00.000Z");
}

TEST_F(ServicesTest, AnalyticsSendsOnlyWhatWasRecordedAfterCollectionStarted) {
    const TempFolder folder("analytics");
    const std::filesystem::path file = folder / "events.jsonl";
    // The file is set before the suite is first used, so that its analytics service writes there.
    settings.analyticsFile = file;
    StartSignedIn();
    AnalyticsService& analytics = Suite().Analytics();
    // Not awaited, as the game does: the calls still arrive in the order made.
    analytics.RecordEvent("revivedWithCoins");
    analytics.Flush();
    analytics.StartDataCollection();
    analytics.RecordEvent("scoreCollected", {{"userScore", 12}});
    // Calls arrive in the order made, so waiting for this last flush covers the earlier ones too.
    // The first event stays out of the file even though this flush follows the start of
    // collection.
    Await(analytics.Flush());
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0]).at("event"), "scoreCollected");
}

TEST_F(ServicesTest, TheEmbeddedSuiteKeepsEverythingInTheDataFolder) {
    const TempFolder folder("embedded");
    const std::filesystem::path dir = folder / "data";
    InProcessServiceSuite::EmbeddedOptions options;
    options.dataDir = dir;
    options.contentDir = std::filesystem::path(DAYLILY_SOURCE_DIR) / "content";
    options.economyFile = "economy-test.json";
    std::string player;
    {
        auto suite = InProcessServiceSuite::Embedded(options);
        StartSignedIn(*suite);
        player = suite->Authentication().PlayerId();
        Await(suite->CloudSave().Save({{"OverallHighScore", "12"}}));
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "backend" / "backend.sqlite3"));
    EXPECT_TRUE(std::filesystem::exists(dir / "session.token"));
    auto again = InProcessServiceSuite::Embedded(options);
    // The sign-in finds the session kept in the folder and returns its player instead of making a
    // new one.
    StartSignedIn(*again);
    EXPECT_EQ(again->Authentication().PlayerId(), player) << "the next launch is the same player";
    EXPECT_EQ(Await(again->CloudSave().Load({"OverallHighScore"})).at("OverallHighScore"), "12");
    again.reset();
}

} // namespace
