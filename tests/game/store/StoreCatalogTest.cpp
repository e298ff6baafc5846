// The store's catalog, its confirmation and the virtual purchase against the
// embedded backend: which purchases give which buttons, the price, the
// one-purchase-at-a-time rule, the balances a purchase leaves, and the owned
// items that must be known before anything but decorations is sold.

#include "StoreFixture.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using storetest::StoreFixture;

// Loads the store on the fixture's small economy, presses its buttons as a player would, and
// compares the screen, the local wallet and the backend's holdings. Faults and latencies set on
// single service calls put the store into its in-between states: a purchase on its way, balances
// not loaded, owned items unknown. Where a fault should act during loading it is set before the
// scene loads; where it should hit a purchase it is set after StartStore. Clearing the faults then
// shows whether the store recovers by itself.
class StoreCatalogTest : public StoreFixture {};

// A plain copy of one button's data. The defaulted comparison lets a whole catalog be checked in
// one step, order included.
struct CatalogRow {
    std::string itemId;
    std::int64_t price;
    std::string currency;
    std::string text;
    bool interactable;
    bool operator==(const CatalogRow&) const = default;
};
// GoogleTest finds this by argument-dependent lookup and uses it to print rows of a failed
// comparison in readable form.
void PrintTo(const CatalogRow& r, std::ostream* os) {
    *os << "{" << r.itemId << ", " << r.price << ", " << r.currency << ", \"" << r.text << "\", " << r.interactable
        << "}";
}

// Needs a loaded store scene, since the rows are taken from the report of the live catalog.
std::vector<CatalogRow> Catalog() {
    std::vector<CatalogRow> rows;
    const std::optional<game::StoreReportValues> report = game::StoreCatalogManager::ReadReportValues();
    for (const auto& b : report->catalog)
        rows.push_back({b.itemId, b.price, b.currency, b.text, b.interactable});
    return rows;
}

TEST_F(StoreCatalogTest, TheCatalogListsOneButtonPerInventoryRewardOfEachPurchase) {
    ReturningPlayer({}, 100, 50, {"SKIN_9_CHOCOLATE_FROG", "DECORATIVE_2_LAMP", "DECORATIVE_2_LAMP"});
    StartStore();
    // No button: the bundle, the currency-only reward, "notforsale", "dailystore", ids of no grid.
    const std::vector<CatalogRow> expected = {
        {"SKIN_3_RED_FROG", 30, "COIN", "Buy", true},
        {"SKIN_4_GEM_FROG", 5, "GEM", "Buy", true},
        {"SKIN_9_CHOCOLATE_FROG", 100, "COIN", "Owned", false},
        {"TRAIL_2_SPARKS", 30, "COIN", "Buy", true},
        {"DECORATIVE_2_LAMP", 40, "RUBY", "Owned: 2", true},
    };
    // Rows are grouped by grid, and within a grid they follow the order of the purchases: the
    // trail comes after all three skins although its purchase also sells the first of them. An
    // owned skin is locked, while a decoration held twice shows its count and can be bought again.
    EXPECT_EQ(Catalog(), expected);
    EXPECT_EQ(store->skinsGridParent->GetChild(1)->name(), "CoinButton(Clone)") << "an unknown currency: the coin template";
    EXPECT_EQ(store->decorationsGridParent->GetChild(0)->name(), "RubyButton(Clone)");
}

// One row of the table: the starting balances, the item whose button is pressed, the log text that
// must appear, and the balances expected afterwards. A refused purchase repeats the starting
// balances.
struct PurchaseCase {
    const char* name;
    const char* itemId;
    std::int64_t coins, rubies;
    bool bought;
    const char* line;
    std::int64_t coinsAfter, rubiesAfter;
};

void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }

class StorePurchaseTest : public StoreFixture, public ::testing::WithParamInterface<PurchaseCase> {};

TEST_P(StorePurchaseTest, APurchaseChargesTheLocalBalancesAtOnceOrIsRefused) {
    const PurchaseCase& c = GetParam();
    ReturningPlayer({}, c.coins, c.rubies);
    StartStore();
    Buy(ButtonOf(GridFor(c.itemId), c.itemId));
    SettlePurchase();
    EXPECT_TRUE(log.Contains(c.line)) << ::testing::PrintToString(log.Messages());
    // Taken from the local totals from the purchase's result, without waiting for a reload.
    EXPECT_EQ(hub->GetWallet().Coins(), c.coinsAfter);
    EXPECT_EQ(hub->GetWallet().Rubies(), c.rubiesAfter);
    EXPECT_EQ(HeldInstances(c.itemId), c.bought ? 1 : 0);
    EXPECT_EQ(store->ownedItemIds.count(c.itemId), c.bought ? 1u : 0u);
    // Too little money opens the popup. The unknown currency is refused with a log line alone, so
    // the popup must stay closed there.
    const bool tooFew = std::string(c.name) == "too_few_rubies";
    EXPECT_EQ(store->StoreErrorPopup->activeSelf(), tooFew);
    if (tooFew) {
        EXPECT_EQ(store->StoreErrorPopupMessage->text, "You don't have enough RUBY to make the purchase!");
    }
    // One charge of 30 coins brings both rewards, so both buttons and both ownership lists must
    // change. The lists hold the numbers inside the ids: 3 for SKIN_3_RED_FROG, 2 for
    // TRAIL_2_SPARKS.
    if (std::string(c.itemId) == "SKIN_3_RED_FROG") {
        EXPECT_EQ(TextOfChild(ButtonOf(store->skinsGridParent, "SKIN_3_RED_FROG"), "ButtonText"), "Owned");
        EXPECT_EQ(TextOfChild(ButtonOf(store->trailsGridParent, "TRAIL_2_SPARKS"), "ButtonText"), "Owned")
            << "the other reward of the same purchase";
        EXPECT_EQ(hub->GetCosmeticsOwnership().Owned(game::CosmeticKind::Skin).back(), 3);
        EXPECT_EQ(hub->GetCosmeticsOwnership().Owned(game::CosmeticKind::Trail).back(), 2);
    }
}

// The rows sit on the edges of the price check: 30 coins for a price of 30 is enough and leaves 0,
// while 39 rubies for a price of 40 is one too few. The names become parts of the test names, so
// they must be unique and use letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, StorePurchaseTest,
    ::testing::Values(
        PurchaseCase{"two_rewards_one_purchase", "SKIN_3_RED_FROG", 30, 0, true, "Purchase successful! Rewards:", 0, 0},
        PurchaseCase{"balance_equal_to_cost", "TRAIL_2_SPARKS", 30, 0, true, " - 1 TRAIL_2_SPARKS", 0, 0},
        PurchaseCase{"too_few_rubies", "DECORATIVE_2_LAMP", 500, 39, false,
                     "Insufficient funds: Requires 40 RUBY, but only 39 available.", 500, 39},
        PurchaseCase{"unknown_currency", "SKIN_4_GEM_FROG", 500, 500, false, "Unknown currency type: GEM", 500, 500}),
    [](const ::testing::TestParamInfo<PurchaseCase>& info) { return std::string(info.param.name); });

TEST_F(StoreCatalogTest, BuyingADecorationRaisesItsCountAndLeavesTheButtonBuyable) {
    ReturningPlayer({}, 0, 100, {"DECORATIVE_2_LAMP"});
    StartStore();
    // The same button object is read again after the purchase, so its text must be updated in
    // place: one lamp becomes two, and 100 - 40 leaves 60 rubies.
    engine::GameObject* lamp = ButtonOf(store->decorationsGridParent, "DECORATIVE_2_LAMP");
    Buy(lamp);
    SettlePurchase();
    EXPECT_EQ(TextOfChild(lamp, "ButtonText"), "Owned: 2");
    EXPECT_TRUE(lamp->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(hub->GetDecorationStock().Owned().at(2), 2);
    EXPECT_EQ(hub->GetWallet().Rubies(), 60);
}

TEST_F(StoreCatalogTest, ASecondYesUnderLatencyIsIgnoredAndChargesOnce) {
    ReturningPlayer({}, 0, 200);
    StartStore();
    // 400 ms keeps the first purchase open while the test confirms again.
    Suite().Faults().SetLatency("Economy.MakeVirtualPurchase", std::chrono::milliseconds(400));
    engine::GameObject* lamp = ButtonOf(store->decorationsGridParent, "DECORATIVE_2_LAMP");
    Buy(lamp);
    Frames(2);
    ASSERT_TRUE(store->IsPurchaseInProgress());
    Buy(lamp);
    // Calls the handler directly as well, so the rule must hold in the store and not just in the
    // state of the button. One charge leaves 200 - 40 = 160 rubies; a second would leave 120.
    store->OnConfirm();
    SettlePurchase();
    EXPECT_EQ(HeldInstances("DECORATIVE_2_LAMP"), 1);
    EXPECT_EQ(Held("RUBY"), 160);
    EXPECT_EQ(hub->GetWallet().Rubies(), 160);
    EXPECT_TRUE(log.Contains("A purchase is already on its way"));
    // The confirmation works again once the result is in.
    Buy(lamp);
    SettlePurchase();
    EXPECT_EQ(HeldInstances("DECORATIVE_2_LAMP"), 2);
}

TEST_F(StoreCatalogTest, ASaveAfterAPurchaseWhoseReloadFailedKeepsTheCharge) {
    ReturningPlayer({}, 130, 0);
    StartStore();
    // Set after the balances were loaded, so the wallet knows its 130 coins but cannot fetch the
    // new total after the purchase. It has to subtract the cost of 100 itself.
    Suite().Faults().FailAlways("Economy.GetBalances", services::FaultKind::RequestFailed);
    Buy(ButtonOf(store->skinsGridParent, "SKIN_9_CHOCOLATE_FROG"));
    SettlePurchase();
    Frames(200); // the reload's attempts all fail
    EXPECT_EQ(hub->GetWallet().Coins(), 30);
    // Local total 30 + 5 = 35. The server must not receive 135, the old total plus the five coins,
    // since that would undo the charge.
    hub->GetWallet().AddCoins(5);
    Await(hub->GetWallet().SaveCoinsIntoCloud());
    Frames(120);
    EXPECT_EQ(Held("COIN"), 30) << "the old total of 130 was never written back";
    Suite().Faults().Clear();
    ASSERT_TRUE(BookingsThrough());
    EXPECT_EQ(Held("COIN"), 35) << "the five coins were added to what the purchase left";
    // A fresh load replaces nothing by surprise: server and wallet agree on 35, and the five coins
    // are not counted twice.
    hub->GetWallet().GetCurrencyBalances();
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Owned Coins: 35"); }));
    EXPECT_EQ(hub->GetWallet().Coins(), 35);
}

TEST_F(StoreCatalogTest, AfterAFailedOwnedItemsFetchOnlyDecorationsAreBuyableUntilARetrySucceeds) {
    ReturningPlayer({}, 500, 500, {"SKIN_9_CHOCOLATE_FROG"});
    Suite().Faults().FailAlways("Economy.GetInventory", services::FaultKind::RequestFailed);
    engine->LoadScene("Store");
    ASSERT_TRUE(RunUntil([this] { return store && store->skinsGridParent->childCount() > 0; }, 900));
    EXPECT_FALSE(store->OwnedItemsKnown());
    // One skin is owned and the other is not, yet both stay locked, because without the owned
    // items the store cannot tell them apart.
    for (const char* id : {"SKIN_3_RED_FROG", "SKIN_9_CHOCOLATE_FROG"}) {
        EXPECT_FALSE(ButtonOf(store->skinsGridParent, id)->GetComponent<engine::Button>()->interactable) << id;
    }
    // A decoration may be owned several times, so an unknown count is no reason to refuse it.
    EXPECT_TRUE(ButtonOf(store->decorationsGridParent, "DECORATIVE_2_LAMP")->GetComponent<engine::Button>()->interactable);

    Suite().Faults().Clear();
    // The test asks for nothing here; the store has to fetch the owned items again on its own.
    ASSERT_TRUE(RunUntil([this] { return store->OwnedItemsKnown(); }, 900));
    engine::GameObject* chocolate = ButtonOf(store->skinsGridParent, "SKIN_9_CHOCOLATE_FROG");
    EXPECT_EQ(TextOfChild(chocolate, "ButtonText"), "Owned");
    EXPECT_FALSE(chocolate->GetComponent<engine::Button>()->interactable);
    EXPECT_TRUE(ButtonOf(store->skinsGridParent, "SKIN_3_RED_FROG")->GetComponent<engine::Button>()->interactable);
}

// Shared by the two tests below, one with slow and one with failing balances, as both must give
// the player the same message.
constexpr const char* kStillLoading = "Your balances are still loading. Please try the purchase again in a moment!";

TEST_F(StoreCatalogTest, APurchaseWhileTheBalancesLoadIsRefusedAndThePlayerIsToldSo) {
    ReturningPlayer({}, 0, 100);
    Suite().Faults().SetLatency("Economy.GetBalances", std::chrono::milliseconds(8000));
    StartStore();
    // Checks the premise: 8000 ms must outlast StartStore, or the refusal below would not be put
    // to the test.
    ASSERT_FALSE(hub->GetWallet().BalancesLoaded());
    Buy(ButtonOf(store->decorationsGridParent, "DECORATIVE_2_LAMP"));
    SettlePurchase();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The balances have not loaded yet; BUY_LAMP was not bought."));
    EXPECT_TRUE(store->StoreErrorPopup->activeSelf());
    EXPECT_EQ(store->StoreErrorPopupMessage->text, kStillLoading);
    EXPECT_EQ(HeldInstances("DECORATIVE_2_LAMP"), 0);
    EXPECT_EQ(Held("RUBY"), 100);
    // Once they are in, the same purchase goes through.
    ASSERT_TRUE(RunUntil([this] { return hub->GetWallet().BalancesLoaded(); }, 900));
    // Closes the popup of the first attempt, so that the last check speaks for the second
    // purchase.
    store->HideStoreErrorPopup();
    Buy(ButtonOf(store->decorationsGridParent, "DECORATIVE_2_LAMP"));
    SettlePurchase();
    EXPECT_EQ(HeldInstances("DECORATIVE_2_LAMP"), 1);
    EXPECT_FALSE(store->StoreErrorPopup->activeSelf());
}

TEST_F(StoreCatalogTest, BalancesThatFailedToLoadRefuseNothingAsInsufficientAndAreLoadedAgain) {
    ReturningPlayer({}, 0, 100);
    Suite().Faults().FailAlways("Economy.GetBalances", services::FaultKind::RequestFailed);
    StartStore();
    // Waits until the automatic attempts are used up. A load that succeeds later can then be
    // traced to the refused purchase, which asks for the balances again.
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Failed to fetch currency balances after multiple attempts."); }, 900));
    Buy(ButtonOf(store->decorationsGridParent, "DECORATIVE_2_LAMP"));
    SettlePurchase();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The balances have not loaded yet; BUY_LAMP was not bought."));
    EXPECT_EQ(store->StoreErrorPopupMessage->text, kStillLoading) << "never that the player has too little";
    EXPECT_EQ(HeldInstances("DECORATIVE_2_LAMP"), 0);
    EXPECT_EQ(Held("RUBY"), 100);
    // The refusal asked for them again: with the service back they arrive.
    Suite().Faults().Clear();
    ASSERT_TRUE(RunUntil([this] { return hub->GetWallet().BalancesLoaded(); }, 900));
    EXPECT_EQ(hub->GetWallet().Rubies(), 100);
}

TEST_F(StoreCatalogTest, AFailedDailyStoreStepLeavesTheConfirmationWorking) {
    ReturningPlayer({}, 0, 100);
    Suite().Faults().FailAlways("Economy.SyncConfiguration", services::FaultKind::RequestFailed);
    engine->LoadScene("Store");
    ASSERT_TRUE(RunUntil([this] { return log.Contains(engine::LogLevel::Error, "Error fetching the daily store"); }, 900));
    bool confirmed = false;
    // The callback replaces the real purchase, so this covers the popup alone: the reworded name
    // in the question, the call on "yes", and the popup closing without a frame in between.
    store->ShowPurchaseConfirmation("BUY_LAMP", "Decorative 2 Lamp", [&confirmed] { confirmed = true; });
    EXPECT_EQ(store->confirmationText->text, "Do you really want to buy \"Lamp decoration\"?");
    EXPECT_TRUE(store->purchaseConfirmationPopup->activeSelf());
    store->yesButton->Press();
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(store->purchaseConfirmationPopup->activeSelf());
}

TEST(StoreItemNameTest, ACategoryNumberAndNameIsReworded) {
    // Rewording needs all three parts: a known category in either case, a number and a name. With
    // a part missing, as in "Skin 3" or "Skin Red Frog", the text comes back unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"Skin 3 Red Frog", "Red Frog skin"},
        {"Decorative 15 Sofa", "Sofa decoration"},
        {"COSTUME 10 Football Helmet", "Football Helmet costume"},
        {"Warp Ticket", "Warp Ticket"},
        {"Skin Red Frog", "Skin Red Frog"},
        {"Skin 3", "Skin 3"},
    };
    for (const auto& [name, shown] : cases) EXPECT_EQ(game::StoreCatalogManager::RewordItemName(name), shown) << name;
}

} // namespace
