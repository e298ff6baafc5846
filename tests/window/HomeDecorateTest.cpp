// The home room of the real Main scene in decorate mode: a decoration dragged
// from the home page's bar through the event system lands on the cell under
// the pointer, takes its copy from the stock, and shows in the layout that the
// save button stores.

#include "support/MainSceneRun.hpp"
#include "support/TempFolder.hpp"

#include "engine/core/Find.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/home/GridManager.hpp"
#include "game/home/GridSaveLoadManager.hpp"
#include "game/home/MetaManager.hpp"
#include "game/player/PlayerMovement.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(HomeDecorateTest, ADecorationDraggedFromTheBarStandsOnTheCellUnderThePointer) {
    const TempFolder folder("home-decorate");
    // The script is written through a temporary stream, which closes at the end of its statement,
    // so the file is complete before MainSceneRun is given its path.
    const std::filesystem::path script = folder / "home-decorate.input";
    // A first start's windows closed, as tests/app/first_name.input does; then the test drives the pointer.
    std::ofstream(script) << "30 tap AnalyticsConsent/Screen/Window/DeclineButton\n"
                             "150 tap GreetingPopup/Popup/Window/Button\n"
                             "180 tap NameSetCanvas/NameWindow/Window/NameField\n"
                             "182 text Sir Hops\n"
                             "190 tap NameSetCanvas/NameWindow/Window/ConfirmButton\n"
                             "220 tap User-Interface/PreOrderBonusPopup/Window/CollectButton\n";
    // Starts before the run so that start-up messages are captured too; they are printed if
    // nothing lands on the cell.
    engine::LogCapture log;
    MainSceneRun run(script);
    engine::Engine& e = run.engine();
    auto* hub = engine::FindObjectOfType<game::InventoryManager>(true);
    ASSERT_NE(hub, nullptr);
    // Stops as soon as the manager is ready and gives up after 900 frames, so a failed start ends
    // in the assertion below and not in an endless loop. The next loop then runs past the script's
    // last tap, at frame 220.
    for (int i = 0; i < 900 && !hub->IsInitialized(); ++i) e.RunFrames(1);
    ASSERT_TRUE(hub->IsInitialized());
    while (e.time().frameCount < 260) e.RunFrames(1);

    auto* meta = engine::FindObjectOfType<game::MetaManager>(true);
    auto* grid = engine::FindObjectOfType<game::GridManager>(true);
    ASSERT_TRUE(meta && grid && meta->metaCamera && meta->metaInterface);
    // What the store screens do to open the page; then the layout button.
    hub->GetDecorationStock().AddOwned(17, 1); // a beanbag
    // Refreshed after the stock changes, so that the refresh sees the added copy.
    hub->GetDecorationStock().RefreshDecorativeItems();
    meta->playerMovement->isPlayerInStore = true;
    meta->metaCamera->gameObject()->SetActive(true);
    meta->metaInterface->SetActive(true);
    meta->isInMainPageForCustomization = true;
    meta->ChangeMetaLayout(1);
    // Gives the page some frames to settle before positions are read from it.
    e.RunFrames(12);
    ASSERT_TRUE(meta->isDecorativeModeOn);
    EXPECT_TRUE(grid->gridOverlay->activeSelf());

    // The buttons count from 0 and the stock's ids from 1, so item 17 is at index 16.
    engine::GameObject* button = hub->GetDecorationStock().DecorationsButtons[16].Get();
    ASSERT_TRUE(button && button->activeInHierarchy());
    const engine::Camera* camera = meta->metaCamera.Get();
    const auto corners = button->GetComponent<engine::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 are diagonally opposite, so half their sum is the button's centre.
    const engine::Vec2 from = engine::RectTransformUtility::WorldToScreenPoint(camera, (corners[0] + corners[2]) * 0.5f);
    // Both ends of the drag go through the same camera, so they are in the same screen
    // coordinates.
    const engine::Vec3 cellCentre = grid->CellCentre({4, 1});
    const engine::Vec2 to = camera->WorldToScreenPoint(cellCentre).XY();

    auto* input = e.GetSystem<engine::InputSystem>();
    // Runs a frame after each event, so press, moves and release are handled one at a time and not
    // all in one frame.
    auto send = [&](engine::InputEvent::Action action, engine::Vec2 at) {
        input->Enqueue(engine::InputEvent{0, action, at, engine::InputEvent::Device::Touch});
        e.RunFrames(1);
    };
    send(engine::InputEvent::Action::Press, from);
    // Ten equal steps: step 5 is halfway and step 10 is exactly the target. The float divisor
    // matters, as whole-number division would give 0 until the last step.
    for (int step = 1; step <= 10; ++step) send(engine::InputEvent::Action::Move, from + (to - from) * (step / 10.0f));
    send(engine::InputEvent::Action::Release, to);
    e.RunFrames(2);

    engine::GameObject* placed = grid->GetPlacedItemAt(4, 1);
    ASSERT_NE(placed, nullptr) << from.x << "," << from.y << " -> " << to.x << "," << to.y << " "
                               << ::testing::PrintToString(log.Messages());
    // The placed object is an instance and carries the "(Clone)" suffix; the saved entry below has
    // the name without it.
    EXPECT_EQ(placed->name(), "Decoration_Beanbag(Clone)");
    // at() throws if the item has no entry, so a copy that was never taken fails here as well.
    EXPECT_EQ(hub->GetDecorationStock().Used().at(17), 1);
    EXPECT_FALSE(button->activeSelf()) << "no copy left on the bar";
    auto* layout = engine::FindObjectOfType<game::GridSaveLoadManager>(true);
    ASSERT_NE(layout, nullptr);
    // Builds the layout data directly, without pressing the save button.
    const auto saved = layout->GenerateSaveData().decorations;
    // Must hold before saved[0] is read; it also shows that the drag placed one decoration and no
    // more.
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0], (game::DecorationData{4, 1, "Decoration_Beanbag", false, 0}));
}

} // namespace
