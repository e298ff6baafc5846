// The profile hub's start-up: what a new and a returning player see, the
// loading screen, saved equipped ids that no table holds, and the jump count
// that is never written back from a failed read.

#include "ProfileFixture.hpp"

#include "engine/util/PlayerPrefs.hpp"

#include <gtest/gtest.h>

namespace {

using profiletest::ProfileFixture;

class InventoryManagerTest : public ProfileFixture {};

TEST_F(InventoryManagerTest, ANewPlayerStartsAtRankOneWithTheDefaultSkin) {
    // Nothing was stored beforehand, so the values below are the defaults that start-up itself
    // puts in place.
    StartProfile();
    EXPECT_EQ(hub->GetJumpCount().JumpsTaken(), 0);
    EXPECT_EQ(hub->GetDailyBest().AlltimeHighScore(), 0);
    EXPECT_EQ(hub->GetDailyBest().DailyHighScore(), 0);
    EXPECT_EQ(hub->GetPlayerExperience().TotalCollectedScore(), 0);
    EXPECT_EQ(hub->GetPlayerExperience().PlayerLevel(), 1);
    EXPECT_EQ(hub->GetPlayerExperience().NextLevelThreshold(), 50);
    EXPECT_EQ(TextOf(hub->GetLevelDisplay().PlayerLevelUIText), "Rank: 1");
    EXPECT_FLOAT_EQ(hub->GetLevelDisplay().LevelProgressBar->value(), 0.0f) << "the menu bar at its minimum";
    // Only the skin has a default that is worn. Costume and trail stay at 0, nothing equipped,
    // although item 1 of each kind is owned.
    EXPECT_EQ(hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Skin), 1);
    EXPECT_EQ(hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Costume), 0);
    EXPECT_EQ(hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Trail), 0);
    EXPECT_EQ(hub->GetCosmeticsOwnership().Owned(game::CosmeticKind::Skin), std::vector<int>{1});
    EXPECT_EQ(hub->GetCosmeticsOwnership().Owned(game::CosmeticKind::Costume), std::vector<int>{1});
    EXPECT_EQ(TextOf(hub->GetDailyBest().DailyHighScoreUIText), "0");
    // The balances load on their own and can arrive after the profile counts as initialized, so
    // they need a wait of their own before the label is read.
    ASSERT_TRUE(RunUntil([this] { return hub->GetWallet().BalancesLoaded(); }));
    EXPECT_EQ(TextOf(hub->GetWallet().CoinsUIText), "0");
    // Both owned lists are {1}, yet the panel shows 1 frog and 0 costumes: the default skin is
    // counted as a frog, the default costume is left out.
    EXPECT_EQ(TextOf(hub->GetStatisticsPanel().StatsWindowRightTexts),
              "Total jumps: 0 \nTotal Deaths: 0 \nOwned frogs: 1 \nOwned costumes: 0");

    std::vector<std::string> order = {"Trying to initialize inventory", "Player inventory successfully fetched.",
                                      "Inventory loaded successfully.", "SCORE 0, Level: 1, Thresholds: 0 - 50",
                                      "Inventory initialized", "Inventory initialized. Lets wait for level spawning",
                                      "Waiting for level spawn complete"};
    auto messages = log.Messages();
    auto at = messages.begin();
    for (const std::string& line : order) {
        // Each search begins at the previous hit, so the lines must come in this order, while
        // other messages may stand between them. The hit itself is searched again, so the listed
        // lines must all differ.
        at = std::find(at, messages.end(), line);
        ASSERT_NE(at, messages.end()) << "missing or out of order: " << line;
    }
}

TEST_F(InventoryManagerTest, TheLoadingScreenLiftsOnlyOnceTheLevelHasSpawned) {
    // StartProfile would run on until the profile is loaded, too late to see the overlay during
    // the sign-in wait.
    LoadProfileScene();
    EXPECT_TRUE(Overlay()) << "shown before the sign-in wait";
    ASSERT_TRUE(RunUntil([this] { return hub->IsInitialized(); }));
    // These frames show that a loaded profile alone does not lift the screen.
    Frames(30);
    EXPECT_TRUE(Overlay()) << "the level has not spawned yet";
    EXPECT_FALSE(log.Contains("Lets hide loading screen"));

    // The fixture's spawner waits for this call, so the test decides when the hub's last wait
    // ends.
    spawner->StartSpawning();
    Frames(2);
    EXPECT_FALSE(Overlay());
    EXPECT_TRUE(log.Contains("Inventory manager level spawn completed"));
    EXPECT_TRUE(log.Contains("Lets hide loading screen"));
}

TEST_F(InventoryManagerTest, AReturningPlayerSeesTheStoredProfile) {
    // The distance is kept on the device, unlike the keys and balances below, and has to be there
    // before start-up fills the statistics.
    engine::PlayerPrefs::SetFloat("TotalTraveledDistance", 12.5f);
    // Cloud values are stored as text and have to be parsed. Among the items, REPLACE_AD fits none
    // of the owned kinds and must turn up in no list.
    ReturningPlayer({{"JumpsTaken", "57"},
                     {"OverallHighScore", "80"},
                     {"totalCollectedScore", "1000"},
                     {"EquippedSkin", "3"},
                     {"EquippedCostume", "2"},
                     {"EquippedTrail", "1"}},
                    245, 30, {"SKIN_3_RED_FROG", "COSTUME_2_TOP_HAT", "DECORATIVE_13_POTTEDPLANT", "REPLACE_AD"});
    StartProfile();
    ASSERT_TRUE(RunUntil([this] { return hub->GetWallet().BalancesLoaded(); }));

    EXPECT_EQ(hub->GetWallet().Coins(), 245);
    EXPECT_EQ(hub->GetWallet().Rubies(), 30);
    EXPECT_EQ(TextOf(hub->GetWallet().CoinsUIText), "245");
    EXPECT_EQ(TextOf(hub->GetWallet().RubiesUIText), "30");
    EXPECT_EQ(hub->GetJumpCount().JumpsTaken(), 57);
    EXPECT_EQ(hub->GetDailyBest().AlltimeHighScore(), 80);
    EXPECT_EQ(hub->GetPlayerExperience().TotalCollectedScore(), 1000);
    EXPECT_TRUE(hub->GetPlayerExperience().IsTotalCollectedScoreLoaded());
    // 1000 lies between 925, where level 9 begins, and 1150, where level 10 does.
    EXPECT_EQ(hub->GetPlayerExperience().PlayerLevel(), 9);
    EXPECT_EQ(hub->GetPlayerExperience().NextLevelThreshold(), 1150);
    EXPECT_EQ(TextOf(hub->GetLevelDisplay().PlayerLevelUIText), "Rank: 9");
    // 1000 - 925 = 75 points of the level's 225, on a bar from 0 to 100: a third of the way, about
    // 33.3.
    EXPECT_FLOAT_EQ(hub->GetLevelDisplay().LevelProgressBar->value(), 100.0f * 75.0f / 225.0f);
    EXPECT_EQ(hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Skin), 3);
    EXPECT_EQ(hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Costume), 2);
    EXPECT_EQ(hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Trail), 1);
    // The default item 1 is added in front of what the inventory holds; no such item was stored
    // for this player.
    EXPECT_EQ(hub->GetCosmeticsOwnership().Owned(game::CosmeticKind::Skin), (std::vector<int>{1, 3}));
    EXPECT_EQ(hub->GetCosmeticsOwnership().Owned(game::CosmeticKind::Costume), (std::vector<int>{1, 2}));
    EXPECT_EQ(hub->GetDecorationStock().Owned(), (std::map<int, int>{{13, 1}}));
    EXPECT_TRUE(log.Contains("Owned Coins: 245"));
    EXPECT_TRUE(log.Contains("Owned Rubies: 30"));
    EXPECT_EQ(TextOf(hub->GetStatisticsPanel().StatsWindowLeftTexts),
              "Wins (Top-3 in Leaderboards): 0 \nAll-Time Highscore: 80 \nLongest streak (days): 1 \n"
              "Distance traveled: 12.5m");
    // Skins {1, 3} make 2 frogs, while costumes {1, 2} make 1 because the default costume is not
    // counted.
    EXPECT_EQ(TextOf(hub->GetStatisticsPanel().StatsWindowRightTexts),
              "Total jumps: 57 \nTotal Deaths: 0 \nOwned frogs: 2 \nOwned costumes: 1");
}

TEST_F(InventoryManagerTest, TheDailyBestOfAnEarlierDayReadsZero) {
    // The date key decides whether the stored 44 still counts. With a day other than the current
    // one, the daily best starts from 0 again.
    ReturningPlayer({{"DailyHighScore", "44"}, {"DailyHighScoreDate", "12/31/2026"}});
    StartProfile();
    EXPECT_EQ(hub->GetDailyBest().DailyHighScore(), 0);
    EXPECT_EQ(TextOf(hub->GetDailyBest().DailyHighScoreUIText), "0");
}

// One saved value: the cloud key, the raw text stored under it, and the id that must be equipped
// after start-up.
struct SavedEquippedCase {
    const char* key;
    const char* saved;
    int expected;
};

class SavedEquippedIdTest : public ProfileFixture, public ::testing::WithParamInterface<SavedEquippedCase> {};

// An id that no table holds would index past the asset tables: it falls back to item 1.
// A saved 0 is the save's own "nothing equipped" and comes back as it went (a skin of 0
// is then given skin 1, as for a new player).
TEST_P(SavedEquippedIdTest, AnIdNoTableHoldsFallsBackToTheDefaultItem) {
    const SavedEquippedCase& c = GetParam();
    ReturningPlayer({{c.key, c.saved}});
    StartProfile();
    // The key picks the kind to read. Whatever is neither skin nor costume is read as the trail,
    // so a further kind would need its own branch here.
    int equipped = std::string(c.key) == "EquippedSkin"      ? hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Skin)
                   : std::string(c.key) == "EquippedCostume" ? hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Costume)
                                                             : hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Trail);
    EXPECT_EQ(equipped, c.expected) << c.key << " = \"" << c.saved << "\"";
}

// The cases stand on both sides of the tables' ends: skin 32 is held and 33 is not, costume 12 is
// held and 13 is not. Text, an empty value, a negative number and one too large for an int all
// give 1 as well. A saved 0 differs by kind: the skin becomes 1, costume and trail stay 0.
INSTANTIATE_TEST_SUITE_P(SavedIds, SavedEquippedIdTest,
                         ::testing::Values(SavedEquippedCase{"EquippedSkin", "32", 32},
                                           SavedEquippedCase{"EquippedSkin", "33", 1},
                                           SavedEquippedCase{"EquippedSkin", "abc", 1},
                                           SavedEquippedCase{"EquippedSkin", "-4", 1},
                                           SavedEquippedCase{"EquippedCostume", "12", 12},
                                           SavedEquippedCase{"EquippedCostume", "13", 1},
                                           SavedEquippedCase{"EquippedCostume", "", 1},
                                           SavedEquippedCase{"EquippedTrail", "9", 9},
                                           SavedEquippedCase{"EquippedTrail", "1000000000000", 1},
                                           SavedEquippedCase{"EquippedSkin", "0", 1},
                                           SavedEquippedCase{"EquippedCostume", "0", 0},
                                           SavedEquippedCase{"EquippedTrail", "0", 0}),
                         [](const ::testing::TestParamInfo<SavedEquippedCase>& info) { // "EquippedSkin_minus4"
                             // GoogleTest needs a non-empty, unique name for each case and allows
                             // no minus sign in it, so those values are spelled out: "-4" becomes
                             // "minus4".
                             std::string saved = info.param.saved;
                             // This has to come before the next line, because front() must not be
                             // called on an empty string.
                             if (saved.empty()) saved = "empty";
                             if (saved.front() == '-') saved = "minus" + saved.substr(1);
                             return std::string(info.param.key) + "_" + saved;
                         });

TEST_F(InventoryManagerTest, UnreadableJumpsReadZeroAndStartUpCompletes) {
    // The read succeeds here and only the text is bad, so the count falls back to 0 and start-up
    // goes on.
    ReturningPlayer({{"JumpsTaken", "abc"}});
    StartProfile();
    EXPECT_EQ(hub->GetJumpCount().JumpsTaken(), 0);
    EXPECT_TRUE(hub->IsInitialized());
}

TEST_F(InventoryManagerTest, JumpsAreAddedToTheStoredCount) {
    ReturningPlayer({{"JumpsTaken", "57"}});
    LoadProfileScene();
    // The early jump must not be lost when the stored count arrives: 57 + 1 gives the 58 below,
    // where plain loading would put back 57.
    hub->GetJumpCount().IncreaseJumpsAmount(); // a launch before the count has loaded
    ASSERT_TRUE(RunUntil([this] { return hub->IsInitialized(); }));
    EXPECT_EQ(hub->GetJumpCount().JumpsTaken(), 58);
    hub->GetJumpCount().IncreaseJumpsAmount();
    Await(hub->GetJumpCount().SaveJumpsIntoCloud());
    // The saved jumps go through the booking queue, so the store is read only after the queue has
    // run empty.
    ASSERT_TRUE(BookingsThrough());
    EXPECT_EQ(Stored("JumpsTaken"), "59");
}

TEST_F(InventoryManagerTest, AFailedJumpsReadIsNeverWrittenBackAsZeroAndTheNewJumpsAreAdded) {
    ReturningPlayer({{"JumpsTaken", "57"}});
    // Set after ReturningPlayer has stored its key and before the scene loads, so that start-up's
    // own reads are the ones to fail.
    Suite().Faults().FailAlways("CloudSave.Load", services::FaultKind::Failure);
    StartProfile(3000); // every key read three times, a second apart
    EXPECT_EQ(hub->GetJumpCount().JumpsTaken(), 0);
    hub->GetJumpCount().IncreaseJumpsAmount();
    Await(hub->GetJumpCount().SaveJumpsIntoCloud());
    // Gives the pending save time to act while reads still fail; it must not write the count it
    // holds.
    Frames(120);
    // Stored reads through the same CloudSave.Load, so the fault has to be lifted before the
    // check.
    Suite().Faults().Clear();
    EXPECT_EQ(Stored("JumpsTaken"), "57") << "nothing is written while the count cannot be read";
    // With reads working again, the waiting booking adds its one jump to the stored 57. Writing
    // the hub's own count would have left 1 instead of 58.
    ASSERT_TRUE(BookingsThrough());
    EXPECT_EQ(Stored("JumpsTaken"), "58");
}

TEST_F(InventoryManagerTest, AGrantedSkinIsOwnedOnce) {
    StartProfile();
    Await(hub->GetOwnedInventory().GiveSkinIfNotOwned(32, "SKIN_32_COOL_FROG"));
    // The owned list and the log line are checked once the grant has been booked.
    ASSERT_TRUE(BookingsThrough());
    EXPECT_TRUE(log.Contains("Granted skin 32 to player's inventory with instance ID: SKIN_32_COOL_FROG"));
    EXPECT_EQ(hub->GetCosmeticsOwnership().Owned(game::CosmeticKind::Skin), (std::vector<int>{1, 32}));
    // The second call with the same skin finds it owned and only logs, so calling it again does no
    // harm.
    Await(hub->GetOwnedInventory().GiveSkinIfNotOwned(32, "SKIN_32_COOL_FROG"));
    EXPECT_TRUE(log.Contains("Player already owns skin 32."));
    // The backend is asked as well, because the hub's list alone would not show a second instance
    // there.
    auto page = Await(Suite().Economy().GetInventory());
    int skins = 0;
    // The comparison adds 1 for a match and 0 otherwise.
    for (const auto& item : page.Items) skins += item.InventoryItemId == "SKIN_32_COOL_FROG";
    EXPECT_EQ(skins, 1);
}

} // namespace
