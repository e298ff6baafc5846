// The decoration stock: free copies and the bar, the stored usage counts, and
// the one-time potted-plant gift that is never granted twice.

#include "CosmeticsFixture.hpp"

#include "engine/util/PlayerPrefs.hpp"

#include <gtest/gtest.h>

namespace {

using cosmeticstest::CosmeticsFixture;

// The item id of the gift. The grant also uses this same text as its instance id, which is how an
// earlier grant can be told from a bought copy.
constexpr const char* kGift = "DECORATIVE_13_POTTEDPLANT";

class DecorationStockTest : public CosmeticsFixture {
protected:
    /// A device that had its gift long ago, so start-up grants nothing.
    void GiftTakenOnThisDevice() { engine::PlayerPrefs::SetInt("PottedPlantCollected", 1); }
};

TEST_F(DecorationStockTest, TheBarShowsFreeCopiesAndPlacementsTakeThem) {
    // Without the flag, start-up would add a potted plant and its popup to a test that is about
    // other decorations.
    GiftTakenOnThisDevice();
    ReturningPlayer({{"UsedDecorations", R"({"usageList":[{"decorationId":15,"usedCount":1}]})"}}, 0, 0,
                    {"DECORATIVE_15_SOFA", "DECORATIVE_15_SOFA", "DECORATIVE_15_SOFA", "DECORATIVE_2_LAMP"});
    StartProfile();
    // Three sofas owned less one in use leaves 2 on the bar. The lamp has no usage entry, so its
    // single copy is free.
    EXPECT_EQ(Bar(15), std::make_pair(true, std::string("2")));
    EXPECT_EQ(Bar(2), std::make_pair(true, std::string("1")));
    EXPECT_FALSE(Bar(1).first) << "none owned";
    // The log gives the owned 3, not the free 2.
    EXPECT_TRUE(log.Contains("Decoration ID: 15, Count: 3"));

    // Two placements raise the used count from 1 to 3 and leave no free copy, which takes the sofa
    // off the bar. The third finds nothing free and only warns, so the used count stays at 3 and
    // does not pass the owned count.
    hub->GetDecorationStock().UseDecoration(15);
    hub->GetDecorationStock().UseDecoration(15);
    EXPECT_FALSE(Bar(15).first);
    hub->GetDecorationStock().UseDecoration(15);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No decoration available to use."));
    EXPECT_EQ(hub->GetDecorationStock().Used().at(15), 3);

    // No lamp has been placed yet, so the return is refused with a warning and no count drops
    // below 0.
    hub->GetDecorationStock().ReturnDecoration(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No used decoration found for ID 2 to return."));
    hub->GetDecorationStock().UseDecoration(2);
    hub->GetDecorationStock().ReturnDecoration(2);
    EXPECT_TRUE(log.Contains("Returned decoration 2. New used count: 0"));
    EXPECT_FALSE(hub->GetDecorationStock().Used().count(2)) << "an entry at 0 is removed";
    EXPECT_EQ(Bar(2), std::make_pair(true, std::string("1")));
}

TEST_F(DecorationStockTest, TheUsageIsStoredAsAListAndReadBackLaterEntriesWinning) {
    GiftTakenOnThisDevice();
    // Entries with the same id are not added up: the later 1 replaces the earlier 2, so the result
    // is 1 and not 3. The player owns no decoration 4, yet its stored count is kept.
    ReturningPlayer({{"UsedDecorations",
                      R"({"usageList":[{"decorationId":4,"usedCount":2},{"decorationId":4,"usedCount":1}]})"}});
    StartProfile();
    EXPECT_EQ(hub->GetDecorationStock().Used(), (std::map<int, int>{{4, 1}}));

    // An empty usage is written as an empty list, which replaces the old entries in the store.
    hub->GetDecorationStock().SetUsed({});
    Await(hub->GetDecorationStock().SaveUsedDecorations());
    EXPECT_EQ(Stored("UsedDecorations"), R"({"usageList":[]})");
    // The ids are given as 13, 2 but stored as 2, 13: the map sorts by id, so the exact text can
    // be compared.
    hub->GetDecorationStock().SetUsed({{13, 1}, {2, 3}});
    Await(hub->GetDecorationStock().SaveUsedDecorations());
    EXPECT_EQ(Stored("UsedDecorations"),
              R"({"usageList":[{"decorationId":2,"usedCount":3},{"decorationId":13,"usedCount":1}]})");
    EXPECT_TRUE(log.Contains("Saving UsedDecorations: {\"usageList\":[{\"decorationId\":2"));
}

TEST_F(DecorationStockTest, AnUnreadableUsageCountsAsUnusedAndAFailedOneIsNotSavedOver) {
    GiftTakenOnThisDevice();
    // The id is text and the count is absent, so the value cannot be read. Start-up still
    // completes, with nothing in use.
    ReturningPlayer({{"UsedDecorations", R"({"usageList":[{"decorationId":"x"}]})"}});
    StartProfile();
    EXPECT_TRUE(hub->GetDecorationStock().Used().empty());

    Suite().Faults().FailAlways("CloudSave.Load", services::FaultKind::Failure);
    // The frame limit is above the default of 600 because failing reads are repeated before
    // start-up ends.
    StartProfile(1200);
    // The fault is gone before the save, so the refusal comes from the stock remembering its
    // failed load and not from the backend. Without that refusal, counts that were never read
    // would be replaced by {1, 1}.
    Suite().Faults().Clear();
    hub->GetDecorationStock().SetUsed({{1, 1}});
    EXPECT_NE(FailureOf(hub->GetDecorationStock().SaveUsedDecorations()), nullptr);
    EXPECT_EQ(Stored("UsedDecorations"), R"({"usageList":[{"decorationId":"x"}]})") << "the stored counts stay";
}

TEST_F(DecorationStockTest, TheGiftIsGrantedOncePerDeviceAndShowsOnTheBar) {
    ReturningPlayer({});
    StartProfile();
    // The profile can count as loaded before the grant has gone through, so the test waits for the
    // flag.
    ASSERT_TRUE(RunUntil([this] { return engine::PlayerPrefs::GetInt("PottedPlantCollected", 0) == 1; }));
    EXPECT_TRUE(hub->GetDecorationStock().pottedPlantPopup->activeSelf());
    EXPECT_TRUE(log.Contains("Granted decoration 13 to player's inventory with instance ID: DECORATIVE_13_POTTEDPLANT"));
    EXPECT_EQ(hub->GetDecorationStock().Owned().at(13), 1);
    EXPECT_EQ(Bar(13), std::make_pair(true, std::string("1")));

    StartProfile();
    // A second grant would need some frames to show, so these pass before its absence is checked.
    Frames(30);
    EXPECT_FALSE(hub->GetDecorationStock().pottedPlantPopup->activeSelf());
    // The backend and the stock are compared separately, as a repeated grant could show up in
    // either.
    EXPECT_EQ(HeldInstances(kGift), 1);
    EXPECT_EQ(hub->GetDecorationStock().Owned().at(13), 1);
}

TEST_F(DecorationStockTest, AGrantWhoseAnswerWasLostIsNotGrantedAgain) {
    // The earlier grant reached the economy but its answer did not come back,
    // so the device never set its flag.
    ReturningPlayer({}, 0, 0, {});
    // The second argument is the instance id. Giving it the gift's own id makes this item look
    // like the earlier grant, whereas the bought copy below gets none.
    Await(Suite().Economy().AddInventoryItem(kGift, std::string(kGift)));
    // A copy bought in the store is no gift.
    Await(Suite().Economy().AddInventoryItem(kGift));
    StartProfile();
    // The flag is set although nothing new is granted: finding the old instance is enough to
    // settle the gift.
    ASSERT_TRUE(RunUntil([this] { return engine::PlayerPrefs::GetInt("PottedPlantCollected", 0) == 1; }));
    EXPECT_TRUE(log.Contains("The potted plant was granted before; it is not granted again."));
    // One gift and one bought copy; a third would be a second grant.
    EXPECT_EQ(HeldInstances(kGift), 2);
    EXPECT_EQ(hub->GetDecorationStock().Owned().at(13), 2);
}

TEST_F(DecorationStockTest, AFailedGrantLeavesTheFlagForTheNextStart) {
    ReturningPlayer({});
    Suite().Faults().FailAlways("Economy.AddInventoryItem", services::FaultKind::Failure);
    StartProfile();
    // A failed grant sets no flag, so the log line is the only sign to wait for.
    ASSERT_TRUE(RunUntil([this] { return log.Contains("while granting decoration 13"); }));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PottedPlantCollected", 0), 0);
    EXPECT_FALSE(hub->GetDecorationStock().Owned().count(13));

    Suite().Faults().Clear();
    // With the flag still 0, the next start tries again, and this time the grant succeeds.
    StartProfile();
    ASSERT_TRUE(RunUntil([this] { return engine::PlayerPrefs::GetInt("PottedPlantCollected", 0) == 1; }));
    EXPECT_EQ(HeldInstances(kGift), 1);
}

} // namespace
