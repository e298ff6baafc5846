// The home page: its two layouts, decorate mode holding the frog, the buttons
// locked for ten frames after a layout change, the home camera's two places,
// the door, and a page closed in the decorate layout letting the frog go.

#include "HomeFixture.hpp"

#include "engine/ui/Button.hpp"
#include "game/store/StoreManager.hpp"

#include <gtest/gtest.h>

namespace {

// Runs on top of the room that the base constructor has already built and activated, so the page,
// button and door are handed to a manager that is live but has not yet been stepped by a test.
class MetaManagerTest : public hometest::HomeFixture {
protected:
    MetaManagerTest() {
        page = engine::GameObject::Create("Page");
        // Both layouts are children of the page, and the tests read each object's own active flag,
        // so a hidden page does not by itself make a layout count as hidden.
        mainLayout = engine::GameObject::Create("Main", page);
        decorateLayout = engine::GameObject::Create("Decorate", page);
        blocker = engine::GameObject::Create("Blocker");
        button = engine::GameObject::Create("Button")->AddComponent<engine::Button>();
        meta->metaInterface = page;
        meta->metaMainInterface = mainLayout;
        meta->metaDecorateInterface = decorateLayout;
        meta->colliderToPreventAccidentalPlayerEscape = blocker;
        meta->delayButtonInteraction = {button};
        door = engine::GameObject::Create("Door")->AddComponent<engine::SpriteRenderer>();
        meta->player_home_door = door;
        // Two blank sprites are enough: the door checks compare shared pointers, so what matters
        // is which object is shown, not what it contains.
        meta->open_door = std::make_shared<engine::Sprite>();
        meta->closed_door = std::make_shared<engine::Sprite>();
    }
    /// What the store screens do to open and close the page.
    void OpenPage() {
        // Sets flags and nothing else. The manager acts on them when a frame runs, so a test has
        // to step one before it looks at the page.
        frog->isPlayerInStore = true;
        meta->isInMainPageForCustomization = true;
    }
    void ClosePage() {
        frog->isPlayerInStore = false;
        meta->isInMainPageForCustomization = false;
    }

    engine::GameObject* page = nullptr;
    engine::GameObject* mainLayout = nullptr;
    engine::GameObject* decorateLayout = nullptr;
    engine::GameObject* blocker = nullptr;
    engine::Button* button = nullptr;
    engine::SpriteRenderer* door = nullptr;
};

// Walks one open page through layouts 0, 1, 2 in the order 0, 1, 0, 2. Changing layout locks the
// button at once, while the visible layout and the frog's state are checked after a frame.
TEST_F(MetaManagerTest, DecorateModeHoldsTheFrogAndTheMainLayoutLetsItMove) {
    Frames(1);
    EXPECT_FALSE(page->activeSelf());
    EXPECT_FALSE(blocker->activeSelf());

    OpenPage();
    Frames(1);
    EXPECT_TRUE(page->activeSelf() && blocker->activeSelf() && mainLayout->activeSelf());
    EXPECT_FALSE(decorateLayout->activeSelf());
    EXPECT_EQ(door->sprite(), meta->closed_door);

    meta->ChangeMetaLayout(1);
    EXPECT_FALSE(button->interactable);
    Frames(1);
    EXPECT_TRUE(decorateLayout->activeSelf());
    EXPECT_FALSE(mainLayout->activeSelf());
    EXPECT_TRUE(meta->isDecorativeModeOn);
    EXPECT_TRUE(frog->isPlayerInStore && frog->isPlayerDead);
    // The frame stepped above already counts: 1 + 9 makes ten frames with the button locked, and
    // the next single frame is the eleventh.
    Frames(9);
    EXPECT_FALSE(button->interactable) << "locked for ten frames";
    Frames(1);
    EXPECT_TRUE(button->interactable) << "unlocked on the eleventh";

    meta->ChangeMetaLayout(0);
    Frames(1);
    EXPECT_TRUE(mainLayout->activeSelf());
    EXPECT_FALSE(meta->isDecorativeModeOn);
    EXPECT_FALSE(frog->isPlayerDead) << "free again inside the home";

    // Layout 2 belongs to neither panel, so both are hidden while the page's open flag stays set,
    // and decorate mode remains off.
    meta->ChangeMetaLayout(2);
    Frames(1);
    EXPECT_FALSE(mainLayout->activeSelf() || decorateLayout->activeSelf());
    EXPECT_FALSE(meta->isDecorativeModeOn);
}

TEST_F(MetaManagerTest, ClosingThePageWhileDecoratingLetsTheFrogGo) {
    OpenPage();
    meta->ChangeMetaLayout(1);
    Frames(2);
    // Fatal, because the release checked below proves nothing unless the frog was really held
    // first.
    ASSERT_TRUE(frog->isPlayerDead);
    ClosePage();
    // One frame with the flag cleared has to undo everything decorate mode set: objects hidden,
    // mode off, layout number back to 0 and the frog released.
    Frames(1);
    EXPECT_FALSE(page->activeSelf() || blocker->activeSelf());
    EXPECT_FALSE(meta->isDecorativeModeOn);
    EXPECT_EQ(meta->metaInterfaceLayout, 0);
    EXPECT_FALSE(frog->isPlayerDead);
    EXPECT_FALSE(frog->isPlayerInStore);

    // Opened again, the page shows its main layout and the frog stays free.
    OpenPage();
    // No layout is chosen on this second opening; the main one appears because closing put the
    // number back to 0.
    Frames(1);
    EXPECT_TRUE(mainLayout->activeSelf());
    EXPECT_FALSE(frog->isPlayerDead);
}

TEST_F(MetaManagerTest, TheHomeCameraStandsWhereTheStoreHeaderSays) {
    auto* store = engine::GameObject::Create("Store")->AddComponent<game::StoreManager>();
    engine::GameObject* highlight = engine::GameObject::Create("Highlight");
    store->header_highlght = highlight;
    meta->storeManager = store;
    for (bool shown : {true, false}) {
        highlight->SetActive(shown);
        Frames(1); // page closed: placed all the same
        const engine::Vec3 at = camera->transform().position();
        EXPECT_FLOAT_EQ(at.x, shown ? -0.044f : -1.514002f);
        EXPECT_FLOAT_EQ(at.y, 0.14f);
        EXPECT_FLOAT_EQ(at.z, 0.0f);
    }
    // The door calls swap the sprite directly, so no frame is stepped between a call and its
    // check.
    meta->OpenTheDoor();
    EXPECT_EQ(door->sprite(), meta->open_door);
    meta->ShutTheDoor();
    EXPECT_EQ(door->sprite(), meta->closed_door);
}

} // namespace
