// The screens a player opens from the menu of the real Main scene, played
// through the event system as a player plays them (the scripts in input/),
// and what stays after the game is closed and started again on the same data
// folder.

#include "support/MainSceneRun.hpp"
#include "support/QuietConsole.hpp"
#include "support/TempFolder.hpp"

#include "engine/core/Find.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/daily/DayManager.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/boards/LeaderboardManager.hpp"
#include "game/boards/RankedLists.hpp"
#include "game/consumables/PlayTomorrowsMapItem.hpp"
#include "game/daily/SeedManager.hpp"
#include "game/level/LevelSpawner.hpp"
#include "game/home/GridManager.hpp"
#include "game/home/GridSaveLoadManager.hpp"
#include "game/home/MetaManager.hpp"
#include "game/player/PlayerMovement.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Plays input scripts against the Main scene and checks the state of its objects at chosen frames.
// RunTo steps the engine to the frame just before or after a scripted press, so each expectation
// is tied to the timing of its script. The two tests with a relaunch put their first run in a
// scope of its own and start a second one on the same dataDir_, so what the second run shows must
// have come through the saved files. Scene objects are looked up in the run that is alive, and
// pointers from the first run are not carried into the second.
std::filesystem::path Script(const std::string& name) { return MainSceneRun::SourceDir() / "tests/window/input" / name; }

class WaysInTest : public ::testing::Test {
protected:
    QuietConsole quiet;


    /// Runs the frames up to `frame` (the scene's frame count).
    static void RunTo(MainSceneRun& run, int64_t frame) {
        while (run.engine().time().frameCount < frame) run.engine().RunFrames(1);
    }
    // Looked up afresh on each call, so it follows relaunches and scene reloads. It can be null
    // while a scene is still starting, which is why callers check it.
    static game::InventoryManager* Hub() { return engine::FindObjectOfType<game::InventoryManager>(true); }
    /// The frog the hub dresses.
    static game::PlayerMovement* Frog(game::InventoryManager& hub) {
        // Null when the dresser has no player or the player is of another type, so tests assert on
        // the result before reading it.
        return dynamic_cast<game::PlayerMovement*>(hub.GetCosmeticsDresser().player.Get());
    }
    /// A launch: the profile loaded and the loading screen's frames past.
    static void RunUntilProfileLoaded(MainSceneRun& run) {
        // The limit of 900 frames turns a profile that never loads into a failed assertion instead
        // of an endless loop.
        for (int i = 0; i < 900 && !(Hub() && Hub()->IsInitialized()); ++i) run.engine().RunFrames(1);
        ASSERT_TRUE(Hub() && Hub()->IsInitialized());
    }

    // Must stay declared before dataDir_, which is initialised from its path. As a fixture member
    // it outlives both launches of a test.
    const TempFolder folder_{"ways-in"};
    const std::filesystem::path dataDir_ = folder_.path();
};

TEST_F(WaysInTest, ASkinEquippedInTheWardrobeIsWornAfterTheNextLaunch) {
    {
        // The scope around this run matters: the run is destroyed at the closing brace, before the
        // relaunch opens the same folder.
        MainSceneRun run(Script("wardrobe_equip.input"), 1, "2027-01-01T12:00:00Z", dataDir_);
        RunTo(run, 338);
        game::InventoryManager* hub = Hub();
        ASSERT_NE(hub, nullptr);
        ASSERT_EQ(hub->GetCosmeticsOwnership().Owned(game::CosmeticKind::Skin), (std::vector<int>{1, 32})) << "the gift's skin is owned";
        engine::GameObject* grid = hub->GetWardrobePanel().frogGridParent.Get();
        ASSERT_TRUE(grid && grid->activeInHierarchy()) << "the menu's wardrobe button opens the frogs' grid";
        // One button for each of the two owned skins, 1 and 32, so the second child is the button
        // of skin 32.
        ASSERT_EQ(grid->childCount(), 2);
        // The script presses where the second button of the grid stands.
        const auto corners = grid->GetChild(1)->GetComponent<engine::RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 are opposite corners of the button, and the point (642, 1116) must lie
        // strictly between them. If the layout moves, the test stops here and not at a puzzling
        // equip failure later.
        ASSERT_TRUE(corners[0].x < 642 && 642 < corners[2].x && corners[0].y < 1116 && 1116 < corners[2].y);

        RunTo(run, 350);
        EXPECT_EQ(hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Skin), 32);
        ASSERT_NE(Frog(*hub), nullptr);
        EXPECT_EQ(Frog(*hub)->playerGetSkin, hub->GetCosmeticsDresser().skins[32]) << "the frog wears the choice at once";
        RunTo(run, 440);
        EXPECT_FALSE(grid->activeInHierarchy()) << "BACK closes the wardrobe";
    }
    MainSceneRun relaunch(Script("relaunch.input"), 1, "2027-01-01T12:05:00Z", dataDir_);
    RunUntilProfileLoaded(relaunch);
    relaunch.engine().RunFrames(10);
    game::InventoryManager* hub = Hub();
    EXPECT_EQ(hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Skin), 32);
    ASSERT_NE(Frog(*hub), nullptr);
    const engine::SpriteRenderer* skin = Frog(*hub)->pSkin.Get();
    ASSERT_TRUE(skin && skin->sprite());
    // rfind with start position 0 can match only at the beginning, so this is a prefix test: any
    // sprite whose name begins with frog_cool_ gives 0, and other names give npos.
    EXPECT_EQ(skin->sprite()->name.rfind("frog_cool_", 0), 0u) << skin->sprite()->name;
}

TEST_F(WaysInTest, ADecorationPlacedOnTheHomePageAndSavedStandsAfterTheNextLaunch) {
    // Reads the layout from the live scene through the data it would save, not from the file. An
    // empty list also comes back when there is no layout manager.
    auto placed = [] {
        auto* layout = engine::FindObjectOfType<game::GridSaveLoadManager>(true);
        return layout ? layout->GenerateSaveData().decorations : std::vector<game::DecorationData>{};
    };
    {
        MainSceneRun run(Script("home_place.input"), 1, "2027-01-01T12:00:00Z", dataDir_);
        RunTo(run, 499);
        auto* meta = engine::FindObjectOfType<game::MetaManager>(true);
        ASSERT_NE(meta, nullptr);
        ASSERT_TRUE(meta->isInMainPageForCustomization) << "the player page's HOME opens the home page";
        EXPECT_TRUE(meta->isDecorativeModeOn) << "its Decorate button enters decorate mode";
        // 13 is the stock key of the potted plant. at() throws when the key is absent, so a
        // missing gift fails the test as well.
        ASSERT_EQ(Hub()->GetDecorationStock().Owned().at(13), 1) << "the potted-plant gift is owned";

        RunTo(run, 520);
        EXPECT_EQ(placed(), (std::vector<game::DecorationData>{{7, 1, "Decoration_PottedPlant", false, 0}}))
            << "the plant dragged from the bar stands on the cell under the finger";
        EXPECT_EQ(Hub()->GetDecorationStock().Used().at(13), 1);
        RunTo(run, 580);
        EXPECT_TRUE(placed().empty()) << "a hold of half a second takes it back";
        // Taking the plant back removes its entry from the used stock instead of leaving a zero,
        // so the check is for the key and not for a count.
        EXPECT_FALSE(Hub()->GetDecorationStock().Used().count(13));
        RunTo(run, 640);
        // The last value went from 0 to 1 with the tap, while the cell is the same as at the first
        // placing.
        EXPECT_EQ(placed(), (std::vector<game::DecorationData>{{7, 1, "Decoration_PottedPlant", false, 1}}))
            << "placed again, a tap flips it to its other look";
        RunTo(run, 760);
        EXPECT_FALSE(meta->isInMainPageForCustomization) << "BACK closes the home page";
        EXPECT_FALSE(meta->isDecorativeModeOn);
    }
    MainSceneRun relaunch(Script("relaunch.input"), 1, "2027-01-01T12:05:00Z", dataDir_);
    RunUntilProfileLoaded(relaunch);
    relaunch.engine().RunFrames(10);
    // The last value is still 1, so the flipped look is saved together with the cell.
    EXPECT_EQ(placed(), (std::vector<game::DecorationData>{{7, 1, "Decoration_PottedPlant", false, 1}}));
    EXPECT_EQ(Hub()->GetDecorationStock().Used().at(13), 1) << "the copy in the room is not offered again";
}

TEST_F(WaysInTest, AWarpTicketUsedFromTheMenuOpensTomorrowsMapAndBoard) {
    MainSceneRun run(Script("warp_ticket.input"));
    // A lookup on each use, because leaving the store reloads the scene and replaces its objects.
    auto ticket = [] { return engine::FindObjectOfType<game::PlayTomorrowsMapItem>(true); };
    RunTo(run, 790);
    // The first load and the reload make 2. The pointers kept below are taken after this point, so
    // they belong to the reloaded scene.
    ASSERT_EQ(run.engine().SceneLoadCount(), 2) << "BACK left the store through a reload";
    ASSERT_EQ(ticket()->HeldWarpItems, 1) << "the ticket bought for 50 of the gift's rubies";
    EXPECT_EQ(Hub()->GetWallet().Rubies(), 50);
    game::LeaderboardManager* boards = game::LeaderboardManager::Instance();
    ASSERT_NE(boards, nullptr);
    // The run's day is 1 January 2027, a Friday. After the warp the same manager must name
    // Saturday's board and the list must show 01/02/2027, month first.
    EXPECT_EQ(boards->LeaderboardId(), "friday_leaderboard_buckets");
    engine::GameObject* control = ticket()->leapTicketMainMenuButton.Get();
    ASSERT_TRUE(control && control->activeInHierarchy()) << "the menu shows the warp ticket";

    RunTo(run, 815);
    EXPECT_EQ(ticket()->ownedLeapTickets->text, "Owned: 1");
    EXPECT_TRUE(ticket()->leapTicketButton->interactable);
    RunTo(run, 1000);
    const auto* seeds = engine::FindObjectOfType<game::SeedManager>(true);
    const game::LevelSpawner* spawner = game::LevelSpawner::Instance();
    ASSERT_TRUE(seeds && spawner);
    // Compared with the seed manager's own value, so the test needs no fixed seed number.
    EXPECT_EQ(spawner->seed, seeds->TomorrowsSeed) << "the level is tomorrow's";
    EXPECT_EQ(boards->LeaderboardId(), "saturday_leaderboard_buckets");
    game::RankedLists* lists = game::RankedLists::Instance();
    ASSERT_NE(lists, nullptr);
    EXPECT_EQ(lists->topHundredLeaderboardDateText->text, "01/02/2027") << "the menu's list shows tomorrow's board";
    EXPECT_TRUE(engine::FindObjectOfType<game::DayManager>(true)->isNextDaysMapInProgress);
    EXPECT_EQ(ticket()->HeldWarpItems, 0) << "the ticket is spent";
    EXPECT_FALSE(control->activeInHierarchy()) << "and its menu control hidden";
    EXPECT_FALSE(ticket()->leapTicketButton->gameObject()->activeInHierarchy()) << "the popup closed";
}

} // namespace
