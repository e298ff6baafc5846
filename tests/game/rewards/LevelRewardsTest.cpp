// Level rewards against the embedded backend: the buttons open up to the
// level read at the scene start, each reward pays once, and a consumable
// grant that fails after its claim is stored is given at the next start.

#include "../store/StoreFixture.hpp"

#include "engine/util/PlayerPrefs.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/rewards/LevelRewardsManager.hpp"

#include <gtest/gtest.h>

namespace {

using engine::PlayerPrefs;

// Drives the rewards manager through its buttons and checks what is saved and what the backend
// holds. A test first seeds the saved ids and the stored experience and only then calls Launch,
// since the level is read as the scene starts. Launch also serves as the restart: it runs the
// scene again over the same saved values and waits until the manager is ready. After it, Open
// lists the reward ids that can be collected and Press collects one.
class LevelRewardsTest : public storetest::StoreFixture {
protected:
    void BuildMore() override {
        engine::GameObject* object = engine::GameObject::Create("LevelRewards");
        rewards = object->AddComponent<game::LevelRewardsManager>();
        rewards->invManager = hub;
        rewards->replaceAdItemManager = adSkipper;
        rewards->leapTicketManager = warp;
        rewards->LevelUI = Label("RewardsRank");
        rewards->XPProgressUI = Label("RewardsXP");
        for (int i = 0; i < game::LevelRewardsManager::RewardCount; ++i) {
            auto* button =
                engine::GameObject::Create("Reward" + std::to_string(i + 1))->AddComponent<engine::Button>();
            // The buttons start closed, so an open one was opened by the manager.
            button->interactable = false;
            rewards->RewardButtons.push_back(button);
        }
    }
    void Launch() {
        StartStore();
        ASSERT_TRUE(RunUntil([this] { return rewards->IsReady(); }));
        Frames(2);
    }
    // The reported values are dereferenced, so this is for use after Launch, when there is a
    // report.
    std::vector<int> Open() const { return game::LevelRewardsManager::ReadReportValues()->open; }
    // Reward ids start at 1 and the buttons at index 0: Press(12) presses RewardButtons[11].
    void Press(int id) { rewards->RewardButtons[id - 1]->Press(); }

    game::LevelRewardsManager* rewards = nullptr;
};

TEST_F(LevelRewardsTest, ButtonsOpenUpToTheLevelAndEachRewardPaysOnce) {
    // 1700 experience is level 12.
    PlayerPrefs::SetString("CollectedRewards", "1,2,x,3");
    ReturningPlayer({{"totalCollectedScore", "1700"}}, 0, 0);
    Launch();
    ASSERT_EQ(hub->GetPlayerExperience().PlayerLevel(), 12);
    // Level 12 opens ids 1 to 12, less the saved 1, 2 and 3. The "x" in the saved list is skipped
    // and does not stop the 3 after it from counting.
    EXPECT_EQ(Open(), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_EQ(rewards->LevelUI->text, "Rank: 12");
    EXPECT_EQ(rewards->XPProgressUI->text, "1700 / " + std::to_string(hub->GetPlayerExperience().NextLevelThreshold()) + " XP");

    // The second press of 4 and the press of 13, which is above level 12, must pay nothing.
    // Rewards 4 and 12 together make up the 5 rubies and 50 coins below.
    Press(4);
    Press(4);
    Press(12);
    Press(13);
    Frames(60);
    EXPECT_EQ(Held("RUBY"), 5);
    EXPECT_EQ(Held("COIN"), 50);
    // The list is written back from the parsed ids, so the "x" is gone and the new ids follow the
    // old.
    EXPECT_EQ(PlayerPrefs::GetString("CollectedRewards"), "1,2,3,4,12");
    EXPECT_FALSE(rewards->RewardButtons[3]->interactable);

    Launch();
    // After the restart 4 and 12 are missing because they were read back from the saved list.
    EXPECT_EQ(Open(), (std::vector<int>{5, 6, 7, 8, 9, 10, 11}));
    Press(4);
    Frames(30);
    EXPECT_EQ(Held("RUBY"), 5);
}

TEST_F(LevelRewardsTest, AFailedWarpTicketGrantIsSentAgainAndGivenOnce) {
    // 5000 experience is past level 20.
    ReturningPlayer({{"totalCollectedScore", "5000"}});
    Launch();
    ASSERT_GE(hub->GetPlayerExperience().PlayerLevel(), 20);
    // Only the next inventory call fails, so the first try at the grant is lost and a later one
    // can succeed.
    Suite().Faults().FailNext("Economy.AddInventoryItem", services::FaultKind::Failure);
    Press(20);
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Collected reward: 20"); }));
    EXPECT_EQ(PlayerPrefs::GetString("PendingLevelRewards"), "") << "booked: nothing for the next start to do";
    ASSERT_TRUE(RunUntil([this] { return HeldInstances("WARP_TICKET") == 1; }));
    EXPECT_EQ(PlayerPrefs::GetString("CollectedRewards"), "20");
    // With nothing pending and 20 saved as collected, this start has no reason to grant the ticket
    // again.
    Launch();
    Frames(30);
    EXPECT_EQ(HeldInstances("WARP_TICKET"), 1) << "given once";
}

TEST_F(LevelRewardsTest, AGrantInFlightAcrossAReloadIsGivenOnce) {
    ReturningPlayer({{"totalCollectedScore", "5000"}});
    Launch();
    ASSERT_GE(hub->GetPlayerExperience().PlayerLevel(), 5);
    // Eight seconds is far longer than the 30 frames before the reload, so the grant is still
    // unanswered when the scene goes.
    Suite().Faults().SetLatency("Economy.AddInventoryItem", std::chrono::milliseconds(8000));
    Press(5);
    Frames(30);
    Launch(); // the death's reload, while the grant is on its way
    // BookingQueue is asked statically, not through the scene, so the wait still covers a grant
    // that began before the reload.
    ASSERT_TRUE(RunUntil([] { return game::BookingQueue::IsIdle(); }, 1800));
    Frames(30);
    EXPECT_EQ(HeldInstances("REPLACE_AD"), 1);
    // The game killed after the booking, before the collection was recorded:
    // booked again at the next start, it is the same grant.
    PlayerPrefs::SetString("PendingLevelRewards", "5");
    Launch();
    Frames(30);
    ASSERT_TRUE(RunUntil([] { return game::BookingQueue::IsIdle(); }, 1800));
    EXPECT_EQ(HeldInstances("REPLACE_AD"), 1);
    auto page = Await(Suite().Economy().GetInventory());
    // The count alone would not show under which id the one instance is held. This rules out that
    // the repeated booking put it under a second id.
    for (const auto& item : page.Items) EXPECT_NE(item.PlayersInventoryItemId, "REPLACE_AD-2");
}

TEST_F(LevelRewardsTest, CoinsAndRubiesCollectedWhileTheBalancesCannotLoadAreKept) {
    ReturningPlayer({{"totalCollectedScore", "5000"}}, 40, 7);
    // The balances keep failing through the launch, so both rewards are collected while the wallet
    // does not know what the player owns.
    Suite().Faults().FailAlways("Economy.GetBalances", services::FaultKind::RequestFailed);
    Launch();
    ASSERT_FALSE(hub->GetWallet().BalancesLoaded());
    Press(1); // 5 rubies
    Press(3); // 10 coins
    Frames(10);
    EXPECT_EQ(PlayerPrefs::GetString("CollectedRewards"), "1,3");
    // Once the fault is cleared the waiting bookings can go through: 40 + 10 coins make 50, and 7
    // + 5 rubies make 12. Writing the wallet's own count instead would have left 10 and 5.
    Suite().Faults().Clear();
    ASSERT_TRUE(RunUntil([] { return game::BookingQueue::IsIdle(); }, 1200));
    EXPECT_EQ(Held("COIN"), 50) << "added to the stored balance, never written over it";
    EXPECT_EQ(Held("RUBY"), 12);
}

TEST_F(LevelRewardsTest, SavedIdsKeepOnlyWholeNumbers) {
    // An entry counts only if all of it is a number: "seven" is dropped, and so is "2x" below
    // although it begins with a digit. Empty entries between commas are skipped, and an empty list
    // gives no ids.
    EXPECT_EQ(game::LevelRewardsManager::ParseIds("3,seven,7"), (std::vector<int>{3, 7}));
    EXPECT_EQ(game::LevelRewardsManager::ParseIds(""), std::vector<int>{});
    EXPECT_EQ(game::LevelRewardsManager::ParseIds(",5,,2x,9"), (std::vector<int>{5, 9}));
}

} // namespace
