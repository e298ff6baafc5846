// The ad-skipper and the warp ticket: their counts and prices at scene start,
// purchases through the store's confirmation, grants, and uses that spend an
// item only once its effect is sure.

#include "../store/StoreFixture.hpp"

#include "game/daily/DayManager.hpp"
#include "game/daily/SeedManager.hpp"

#include <gtest/gtest.h>

namespace {

using storetest::StoreFixture;

// Runs the two consumables through a store scene and compares three views of the same stock: the
// count a component holds, the labels it writes, and the instances HeldInstances reports. Each
// test first sets up a returning player with its coins, rubies and held items and then starts the
// store, because the expected counts and labels are those of that start. Service calls end some
// time after the call that begins them, so the tests wait for a log line or for the bookings
// before reading results. The second suite adds the day and seed managers, with which a warp
// ticket can be followed to its effect.
class ConsumableItemsTest : public StoreFixture {};

TEST_F(ConsumableItemsTest, TheStartCountsTheHeldItemsAndShowsThePriceOfTheirOwnPurchase) {
    // Held items go in as one id per instance, so three equal ids must be counted as 3, and the
    // single REPLACE_AD among them must not raise that number.
    ReturningPlayer({}, 0, 0, {"WARP_TICKET", "WARP_TICKET", "WARP_TICKET", "REPLACE_AD"});
    StartStore();
    EXPECT_EQ(warp->HeldWarpItems, 3);
    // The two ticket labels differ in case, "Owned: 3" and "OWNED: 3", and both are compared
    // exactly.
    EXPECT_EQ(warp->ownedLeapTickets->text, "Owned: 3");
    EXPECT_EQ(warp->ownedLeapTicketsAmountInStore->text, "OWNED: 3");
    EXPECT_TRUE(warp->leapTicketButton->interactable);
    EXPECT_EQ(adSkipper->AmountOfReplaceAdItemsHeld, 1);
    EXPECT_TRUE(adSkipper->isReviveWithoutAdItemInUse);
    EXPECT_EQ(adSkipper->amountAvailableInStore->text, "OWNED: 1");
    // The pack listed later also rewards the ad-skipper; the buy button makes BUY_REPLACE_AD.
    EXPECT_EQ(adSkipper->priceInStoreUI->text, "100");
    EXPECT_EQ(warp->priceInStoreUI->text, "50");
}

// The zero case: the labels still show a number, the controls are off, and a use called directly,
// past the disabled button, returns false with a warning.
TEST_F(ConsumableItemsTest, NothingHeldDisablesTheWarpButtonAndTheAdSkipper) {
    ReturningPlayer({});
    StartStore();
    EXPECT_EQ(warp->ownedLeapTickets->text, "Owned: 0");
    EXPECT_FALSE(warp->leapTicketButton->interactable);
    EXPECT_FALSE(adSkipper->isReviveWithoutAdItemInUse);
    EXPECT_EQ(adSkipper->amountAvailableInStore->text, "OWNED: 0");
    EXPECT_FALSE(Await(warp->UseWarpTicket()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No Warp Ticket items available to use."));
}

// The amounts are followed to the end: 150 coins less 100 leave 50 with the 70 rubies untouched,
// then 70 rubies less 50 leave 20, which no longer pays for a second ticket.
TEST_F(ConsumableItemsTest, APurchaseCountsTheRewardAndTakesTheCostFromTheLocalBalance) {
    ReturningPlayer({}, 150, 70);
    StartStore();
    adSkipper->HandleBuyReplaceAdItem();
    EXPECT_EQ(store->confirmationText->text, "Do you really want to buy \"ReplaceAd Item\"?");
    // The buy handler only puts the question; the purchase runs once yes is pressed, and its end
    // shows in the log line awaited next.
    store->yesButton->Press();
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Total ReplaceAd items held: 1"); }));
    EXPECT_EQ(hub->GetWallet().Coins(), 50);
    EXPECT_EQ(hub->GetWallet().Rubies(), 70);
    EXPECT_TRUE(adSkipper->isReviveWithoutAdItemInUse);

    warp->HandleBuyWarpTicket();
    store->yesButton->Press();
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Total Warp Ticket items held: 1"); }));
    EXPECT_EQ(hub->GetWallet().Rubies(), 20);
    EXPECT_EQ(warp->ownedLeapTicketsAmountInStore->text, "OWNED: 1");
    // A reload of the balances after the charge keeps it: it is not taken twice.
    hub->GetWallet().GetCurrencyBalances();
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Owned Coins: 50"); }));
    EXPECT_EQ(hub->GetWallet().Rubies(), 20);

    // Refused by the service: nothing changes.
    warp->HandleBuyWarpTicket();
    // With 20 rubies against a price of 50 the question can still be confirmed; the refusal comes
    // afterwards, as a logged error.
    store->yesButton->Press();
    ASSERT_TRUE(RunUntil([this] { return log.Contains(engine::LogLevel::Error, "Purchase failed: "); }));
    EXPECT_EQ(warp->HeldWarpItems, 1);
    EXPECT_EQ(hub->GetWallet().Rubies(), 20);
}

// Grants raise the count without a purchase. The count is checked before the bookings are through,
// so it must not wait for the service to confirm the instance.
TEST_F(ConsumableItemsTest, AGrantNamesTheInstanceAfterTheItemAndRaisesTheCount) {
    ReturningPlayer({});
    StartStore();
    Await(adSkipper->GiveReplaceAdItem());
    EXPECT_EQ(adSkipper->AmountOfReplaceAdItemsHeld, 1);
    EXPECT_TRUE(adSkipper->isReviveWithoutAdItemInUse);
    ASSERT_TRUE(BookingsThrough());
    EXPECT_TRUE(log.Contains("New REPLACE_AD add to players inventory with ID REPLACE_AD"));
    // A grant the service cannot take yet is kept on the device and sent again.
    Suite().Faults().FailNext("Economy.AddInventoryItem", services::FaultKind::RequestFailed, 1);
    // One failed call must not show in the count, which is 1 at once. After the bookings exactly
    // one instance is held, so the repeated grant neither loses the ticket nor adds it twice.
    Await(warp->GiveWarpTicketItem());
    EXPECT_EQ(warp->HeldWarpItems, 1);
    ASSERT_TRUE(BookingsThrough());
    EXPECT_EQ(HeldInstances("WARP_TICKET"), 1);
}

TEST_F(ConsumableItemsTest, TheAdSkipperRevivesOnlyOnceItsDeletionSucceeded) {
    ReturningPlayer({}, 0, 0, {"REPLACE_AD"});
    StartStore();
    Suite().Faults().FailNext("Economy.DeleteInventoryItem", services::FaultKind::RequestFailed, 1);
    // The single failure armed above is used up by this attempt, so the deletion in the next
    // attempt can succeed.
    Await(adSkipper->ReviveWithoutAdTask());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to use ReplaceAd item: "));
    EXPECT_FALSE(gameOver->isRevivedBeforeWithAd) << "no revive without the item spent";
    EXPECT_EQ(adSkipper->AmountOfReplaceAdItemsHeld, 1);
    EXPECT_EQ(HeldInstances("REPLACE_AD"), 1);

    // This grant brings the stock to two. The use that follows deletes one, which gives
    // "Remaining: 1" and leaves one instance.
    Await(adSkipper->GiveReplaceAdItem());
    Await(adSkipper->ReviveWithoutAdTask());
    EXPECT_TRUE(log.Contains("Used one ReplaceAd item. Remaining: 1"));
    EXPECT_TRUE(gameOver->isRevivedBeforeWithAd);
    EXPECT_EQ(HeldInstances("REPLACE_AD"), 1);
    // The run's ad revive is used: a further click keeps the item.
    Await(adSkipper->ReviveWithoutAdTask());
    EXPECT_EQ(HeldInstances("REPLACE_AD"), 1);
    EXPECT_EQ(adSkipper->AmountOfReplaceAdItemsHeld, 1);
}

// Builds the chain a ticket's use runs through: the seed manager gets the level spawner, the day
// manager gets the seed manager, and the warp item gets both.
class WarpTicketTest : public StoreFixture {
protected:
    void BuildMore() override {
        days = engine::GameObject::Create("DayManager")->AddComponent<game::DayManager>();
        seeds = engine::GameObject::Create("SeedManager")->AddComponent<game::SeedManager>();
        seeds->levelSpawner = spawner;
        days->seedManager = seeds;
        warp->dayManager = days;
        warp->seedManager = seeds;
    }
    game::DayManager* days = nullptr;
    game::SeedManager* seeds = nullptr;
};

TEST_F(WarpTicketTest, ATicketIsKeptWhileTheDateFetchFails) {
    // Armed before the start and for every call, so neither the first date fetch nor a later one
    // can succeed during the test.
    Suite().Faults().FailAlways("CloudCode.CallEndpoint", services::FaultKind::RequestFailed);
    ReturningPlayer({}, 0, 0, {"WARP_TICKET"});
    StartStore();
    EXPECT_FALSE(days->IsGameOpenDateKnown());
    // A use that cannot open the next map has to return false before it spends anything, so count,
    // instances and the map flag all stay as they were.
    EXPECT_FALSE(Await(warp->UseWarpTicket()));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The warp ticket is kept"));
    EXPECT_EQ(warp->HeldWarpItems, 1);
    EXPECT_EQ(HeldInstances("WARP_TICKET"), 1);
    EXPECT_FALSE(days->isNextDaysMapInProgress);
}

TEST_F(WarpTicketTest, AUsedTicketOpensTomorrowsMapAndBoard) {
    ReturningPlayer({}, 0, 0, {"WARP_TICKET", "WARP_TICKET"});
    StartStore();
    // The previous test shows a ticket refused while the date is unknown, so the use must wait for
    // the date and for tomorrow's seed.
    ASSERT_TRUE(RunUntil([this] { return days->IsGameOpenDateKnown() && seeds->IsTomorrowsSeedKnown(); }));
    // One object with "ghost" in its name and one without: the first has to go, while the second
    // shows that the clearing does not take everything.
    engine::GameObject::Create("Pond");
    engine::GameObject::Create("Ghost(Clone)");
    // Read before the use, so that the expected weekday is derived from the board of today
    // whatever the use changes.
    const std::string todaysBoard = days->WeekDay;
    EXPECT_TRUE(Await(warp->UseWarpTicket()));
    EXPECT_TRUE(log.Contains("Used one Warp Ticket item. Remaining: 1"));
    EXPECT_EQ(HeldInstances("WARP_TICKET"), 1);
    ASSERT_TRUE(RunUntil([this] { return log.Contains("All 'ghost' objects have been removed."); }));
    EXPECT_TRUE(days->isNextDaysMapInProgress);
    EXPECT_EQ(days->TomorrowsWeekDay, game::DayManager::IncrementWeekday(todaysBoard));
    EXPECT_FALSE(warp->leapTicketMainMenuButton->activeSelf());
    // The objects are looked up two frames later, which leaves time for the removal to take
    // effect.
    Frames(2);
    EXPECT_EQ(engine::FindObjectByName("Ghost(Clone)"), nullptr);
    EXPECT_NE(engine::FindObjectByName("Pond"), nullptr);
    // Tomorrow's map is open already: a second ticket is kept.
    EXPECT_FALSE(Await(warp->UseWarpTicket()));
    EXPECT_EQ(HeldInstances("WARP_TICKET"), 1);
}

} // namespace
