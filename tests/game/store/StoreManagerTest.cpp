// The store screens: pages and tabs with their highlights (the space key
// too), the rewards alert after a level-up, try-ons undone on the way out while
// an owned trail stays chosen, and the way out storing the equipped ids before
// the scene reloads.

#include "../profile/CosmeticsFixture.hpp"

#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "engine/render/Camera.hpp"
#include "game/home/MetaManager.hpp"
#include "game/profile/PlayerLevelTable.hpp"
#include "game/run/SessionHandler.hpp"
#include "game/store/StoreManager.hpp"

#include <gtest/gtest.h>

namespace {

// Works the store screens through the manager's own methods and reads back what is shown, what the
// frog wears and what is stored. Every build of the scene runs DressHub, which makes a new
// StoreManager with bare named objects and raises `sceneBuilds`; a higher count is how tests
// notice a reload. Slides and wipes take time, so a check of a position comes after enough frames,
// while a check right after a call covers what must happen at once. `alertFromScene` and
// `scenePage` act during the build and must be set before loading.
class StoreManagerTest : public cosmeticstest::CosmeticsFixture {
protected:
    // Slides and wipes advance with the tween system and the space key is handled through the
    // input system, so both are added before the first scene is loaded.
    StoreManagerTest() {
        engine->AddSystem(std::make_unique<engine::TweenSystem>());
        engine->AddSystem(std::make_unique<engine::InputSystem>());
    }

    void DressHub(game::InventoryManager& h) override {
        // The base class dresses the hub first; the store is then added to the same scene and
        // linked to that hub.
        CosmeticsFixture::DressHub(h);
        ++sceneBuilds;
        engine::GameObject* root = engine::GameObject::Create("StoreScreens");
        // Keeps the manager asleep until its fields are set, since objects created under this root
        // would otherwise find it already running.
        root->SetActive(false);
        store = root->AddComponent<game::StoreManager>();
        // Positions are given just to objects whose place is checked later. Distinct values let
        // X() tell which anchor a highlight has reached: 100 to 300 for the header, 10 to 40 for
        // the tabs.
        auto make = [root](const std::string& name, float x = 0.0f) {
            engine::GameObject* o = engine::GameObject::Create(name, root);
            o->transform().SetPosition({x, 0.0f, 0.0f});
            return o;
        };
        store->header_highlght = make("HeaderHighlight");
        store->header_position_a = make("A", 100.0f);
        store->header_position_b = make("B", 200.0f);
        store->header_position_c = make("C", 300.0f);
        store->tab_player = make("PlayerPage");
        store->tab_main_store = make("StorePage");
        store->tab_rewards = make("RewardsPage");
        store->highlighter_player = make("PlayerHighlight");
        store->highlighter_store = make("StoreHighlight");
        store->highlighter_rewards = make("RewardsHighlight");
        store->tab_store_highlighter = make("TabHighlight");
        store->store_tab_positon_a = make("TabA", 10.0f);
        store->store_tab_positon_b = make("TabB", 20.0f);
        store->store_tab_positon_c = make("TabC", 30.0f);
        store->store_tab_positon_d = make("TabD", 40.0f);
        store->store_tab_featured = make("Featured");
        store->store_tab_catalogue = make("Catalogue");
        store->store_tab_items = make("Items");
        store->store_tab_currency = make("Currency");
        store->rewardInfoAlert = make("RewardAlert");
        store->storePageLayout = make("Layout");
        store->transition_back_to_game = make("WipeBack");
        store->transition_back_to_game->SetActive(false);
        store->inventoryManager = &h;
        // Starts at 50 and not at 0, so that a wipe returning to its own start can be told from
        // one reset to the origin.
        store->transition_to_store = make("WipeIn", 50.0f);
        store->transition_to_store->SetActive(false);
        store->mainContainer = make("Main");
        store->mainSkins = make("EntrySkins");
        store->mainTrails = make("EntryTrails");
        store->returnButton = make("Return");
        // Placed 400 below its resting place, so the slide to 0 can be seen.
        store->returnButton->transform().SetLocalPosition({0.0f, -400.0f, 0.0f});
        // Without a value the alert stays active as created. The page is set next, also before the
        // activation, so the manager wakes with both in place.
        if (alertFromScene) store->rewardInfoAlert->SetActive(*alertFromScene);
        store->header_page = scenePage;
        root->SetActive(true);
    }

    /// The profile's level becomes `level`, as its experience total would make it.
    void ReachLevel(int level) {
        // Sets the total to the threshold of the level instead of adding to it, so calling it
        // twice with the same level changes nothing.
        hub->GetPlayerExperience().UpdatePlayerLevelAndProgress(game::PlayerLevelTable::ExperienceForLevel(level));
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        // The order is fixed: pages, page highlights, then tabs. Expected lists must follow it,
        // and element 0 is the page whenever one is shown. The two sliding highlights are left
        // out, as they are checked by position.
        for (const auto* r : {&store->tab_player, &store->tab_main_store, &store->tab_rewards, &store->highlighter_player,
                              &store->highlighter_store, &store->highlighter_rewards, &store->store_tab_featured,
                              &store->store_tab_catalogue, &store->store_tab_items, &store->store_tab_currency})
            if ((*r)->activeSelf()) names.push_back((*r)->name());
        return names;
    }
    float X(const engine::Ref<engine::GameObject>& o) const { return o->transform().position().x; }

    game::StoreManager* store = nullptr;
    int sceneBuilds = 0;
    std::optional<bool> alertFromScene;
    int scenePage = 0;
};

TEST_F(StoreManagerTest, PagesAndTabsShowOnlyTheirContentAndTheHighlightsSlide) {
    ReturningPlayer({});
    StartProfile();
    struct Case {
        int page, tab;
        std::vector<std::string> shown;
        float headerX, tabX;
        int tabAfter;
    };
    // The cases run in order on one store and build on each other. Tab 7 keeps the "Currency" tab
    // of the case before. Pages 0 and 2 set tab_page back to 0 without redrawing, so "Currency"
    // and its highlight at 40 stay. Page 5 leaves "RewardsPage" showing while the header highlight
    // goes to 100.
    const std::vector<Case> cases{
        {1, 2, {"StorePage", "StoreHighlight", "Items"}, 200.0f, 30.0f, 2},
        {1, 3, {"StorePage", "StoreHighlight", "Currency"}, 200.0f, 40.0f, 3},
        {1, 7, {"StorePage", "StoreHighlight", "Currency"}, 200.0f, 40.0f, 7}, // an unknown tab changes nothing
        {0, 3, {"PlayerPage", "PlayerHighlight", "Currency"}, 100.0f, 40.0f, 0},
        {2, 1, {"RewardsPage", "RewardsHighlight", "Currency"}, 300.0f, 40.0f, 0},
        {5, 1, {"RewardsPage", "RewardsHighlight", "Currency"}, 100.0f, 40.0f, 1}, // an unknown page moves the highlight only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "page " << c.page << " tab " << c.tab);
        // Set before the call because opening the store page draws the tab named here.
        store->tab_page = c.tab;
        store->ChangeMainTab(c.page);
        Frames(20); // 0.25 s and a little more
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_FLOAT_EQ(X(store->header_highlght), c.headerX);
        EXPECT_FLOAT_EQ(X(store->tab_store_highlighter), c.tabX);
        EXPECT_EQ(store->tab_page, c.tabAfter);
    }

    // A page set by other means shows at the next press of the space key.
    store->header_page = 1;
    store->tab_page = 0;
    Frames(1);
    EXPECT_EQ(Shown()[0], "RewardsPage") << "nothing redrawn without the key";
    engine::Input::FeedKeyDown(engine::KeyCode::Space);
    Frames(20);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"StorePage", "StoreHighlight", "Featured"}));
    EXPECT_FLOAT_EQ(X(store->tab_store_highlighter), 10.0f);
    // With the store page open, a change of tab shows at once and needs no key.
    store->ChangeSubTab(1);
    Frames(20);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"StorePage", "StoreHighlight", "Catalogue"}));
    EXPECT_FLOAT_EQ(X(store->tab_store_highlighter), 20.0f);
}

TEST_F(StoreManagerTest, TheRewardsAlertShowsAfterALevelUpUntilTheRewardsPageIsOpened) {
    // The stored number is the level at which the rewards page was last opened. Level 3 is above
    // 1, so the alert must show.
    engine::PlayerPrefs::SetInt("StorePlayerLevel", 1);
    ReturningPlayer({});
    StartProfile();
    ReachLevel(3); // two level-ups since the page was last opened
    Frames(1);
    EXPECT_TRUE(store->rewardInfoAlert->activeSelf());

    store->ChangeMainTab(2);
    Frames(1);
    EXPECT_FALSE(store->rewardInfoAlert->activeSelf());
    // Opening the page stores the current level, which is what keeps the alert away after a
    // restart.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("StorePlayerLevel"), 3);

    // After a restart the alert waits for the next level-up.
    engine->ReloadScene();
    Frames(1);
    // The rebuilt alert starts active, so the store has to hide it: the stored level 3 equals the
    // current one. Level 4 exceeds it and brings the alert back.
    ReachLevel(3);
    Frames(1);
    EXPECT_FALSE(store->rewardInfoAlert->activeSelf());
    ReachLevel(4);
    Frames(1);
    EXPECT_TRUE(store->rewardInfoAlert->activeSelf());
}

TEST_F(StoreManagerTest, AtLevelZeroTheAlertStaysAsTheSceneSetIt) {
    // Signed out, the profile never loads and its level stays 0.
    engine::PlayerPrefs::SetInt("StorePlayerLevel", 0);
    // Both starting states are tried, because code that always showed or always hid the alert
    // would pass with one of them.
    for (bool fromScene : {true, false}) {
        alertFromScene = fromScene;
        LoadProfileScene();
        Frames(2);
        // Checks the premise: the hub exists but has no profile, so the level is still at its
        // starting value.
        ASSERT_TRUE(hub && !hub->IsInitialized());
        EXPECT_EQ(hub->GetPlayerExperience().PlayerLevel(), 0);
        EXPECT_EQ(store->rewardInfoAlert->activeSelf(), fromScene);
    }
}

TEST_F(StoreManagerTest, LeavingUndoesTryOnsKeepsAnOwnedTrailAndStoresItBeforeTheReload) {
    ReturningPlayer({{"EquippedSkin", "1"}, {"EquippedCostume", "1"}, {"EquippedTrail", "1"}}, 0, 0, {"TRAIL_9_BUBBLES"});
    StartProfile();
    const int builds = sceneBuilds;
    // The page number decides what ChangeSkinID puts on: with 1 the object is taken as a skin,
    // with 2 as a costume. It must be set before the call.
    store->storePage = 1;
    store->ChangeSkinID(Dresser().skins[5]);
    store->storePage = 2;
    store->ChangeSkinID(Dresser().costumes[4]);
    EXPECT_EQ(frog->playerGetSkin, Dresser().skins[5]);
    EXPECT_EQ(frog->playerGetCostune, Dresser().costumes[4]);
    store->storePage = 3;
    store->ChangeTrailID(Dresser().trails[4]); // not owned: only tried on
    EXPECT_EQ(frog->pTrail, Dresser().trails[4]);
    EXPECT_EQ(hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Trail), 1);
    // Owning the trail makes the difference: the same call that merely dressed the frog in trail 4
    // now changes the equipped id as well.
    store->ChangeTrailID(Dresser().trails[9]); // owned: chosen
    EXPECT_EQ(hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Trail), 9);
    // Trying on trail 4 once more leaves the frog with a look that differs from the chosen one, so
    // leaving has something to undo.
    store->ChangeTrailID(Dresser().trails[4]);
    EXPECT_EQ(hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Trail), 9) << "a try-on does not replace the chosen trail";

    // The cloud answers slowly: the wipe passes its reload point long before the ids are stored.
    Suite().Faults().SetLatency("CloudSave.Save", std::chrono::milliseconds(1500));
    // The looks are checked before any frame runs, so they must be undone within this call. Skin
    // and costume return to the stored 1, the trail to 9, which is neither the stored 1 nor the
    // tried-on 4.
    store->ReturnPlayerFromStore();
    EXPECT_EQ(frog->playerGetSkin, Dresser().skins[1]);
    EXPECT_EQ(frog->playerGetCostune, Dresser().costumes[1]);
    EXPECT_EQ(frog->pTrail, Dresser().trails[9]);
    // The wipe ends within these frames while the save takes 1500 ms. A reload now would read the
    // old ids from the cloud and lose trail 9.
    Frames(180); // the whole wipe
    EXPECT_EQ(sceneBuilds, builds) << "no reload while the save is on its way";
    ASSERT_TRUE(RunUntil([&] { return sceneBuilds > builds; }, 600));
    Suite().Faults().Clear();
    // Read after the reload was seen, so the id had to be stored before it. The start that follows
    // then loads trail 9 from the cloud and puts it on the frog.
    EXPECT_EQ(Stored("EquippedTrail"), "9");
    EXPECT_EQ(Stored("EquippedSkin"), "1");
    StartProfile();
    EXPECT_EQ(hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Trail), 9);
    EXPECT_EQ(frog->pTrail, Dresser().trails[9]);
}

TEST_F(StoreManagerTest, TheReturnButtonGoesBackToTheMainPageThenLeaves) {
    ReturningPlayer({});
    StartProfile();
    const int builds = sceneBuilds;
    store->OpenTrails();
    EXPECT_EQ(store->storePage, 3);
    // From a look page the first press goes back to page 0 and must not start the way out, which
    // the unchanged build count confirms. The second press, from page 0, leaves.
    store->ReturnButtonLogic();
    EXPECT_EQ(store->storePage, 0);
    Frames(5);
    EXPECT_EQ(sceneBuilds, builds);
    store->ReturnButtonLogic();
    ASSERT_TRUE(RunUntil([&] { return sceneBuilds > builds; }, 300));
}

TEST_F(StoreManagerTest, AfterASwitchToAnotherHeaderPageTheReturnButtonLeavesAtOnceAndTakesTheCatalogAlong) {
    ReturningPlayer({});
    StartProfile();
    const int builds = sceneBuilds;
    store->OpenSkins();
    // The header switch has to end the look page opened above. If storePage kept its value, the
    // first press of the return button would merely go back to the main page.
    store->ChangeMainTab(1); // the store page, its catalogue showing
    store->ChangeSubTab(1);
    ASSERT_TRUE(store->tab_main_store->activeSelf());
    store->ReturnButtonLogic();
    // Checked without running a frame: layout and catalog must be gone when the wipe starts, not
    // when it ends.
    EXPECT_FALSE(store->storePageLayout->activeSelf());
    EXPECT_FALSE(store->tab_main_store->activeSelf()) << "no catalog is left alone on the screen while the wipe runs";
    ASSERT_TRUE(RunUntil([&] { return sceneBuilds > builds; }, 300)) << "one press leaves";
}

TEST_F(StoreManagerTest, TheDescriptionTableNamesEachLook) {
    ReturningPlayer({});
    StartProfile();
    auto* name = Label("Name");
    auto* text = Label("Description");
    store->txtName = name;
    store->txtDescription = text;
    // The order counts here too: 11 is the last known id, and the unknown 12 and -1 must leave its
    // texts standing. Placed first, they would be compared with empty labels instead.
    const std::vector<std::tuple<int, std::string, std::string>> cases{
        {0, "Green Frog", ""},       {4, "Golden Frog", "24 Karat"},
        {9, "Toy Frog", "Beautifully constructed toy"},
        {11, "Tassel Cat", "Developer's Cat \n CANT APPLY COSTUMES"},
        {12, "Tassel Cat", "Developer's Cat \n CANT APPLY COSTUMES"}, // unknown ids change nothing
        {-1, "Tassel Cat", "Developer's Cat \n CANT APPLY COSTUMES"},
    };
    for (const auto& [id, n, d] : cases) {
        store->UpdateDescription(id);
        EXPECT_EQ(name->text, n) << id;
        EXPECT_EQ(text->text, d) << id;
    }
}

TEST_F(StoreManagerTest, TheWipeParksTheFrogInTheStoreAndBringsInTheMainPage) {
    ReturningPlayer({});
    StartProfile();
    // Switched off so that the wipe has to turn it on, which the check after the wipe relies on.
    store->storePageLayout->SetActive(false);
    store->settingsButton = engine::GameObject::Create("SettingsButton");
    store->MovePlayerToStore();
    EXPECT_TRUE(frog->isPlayerInStore);
    EXPECT_FALSE(store->settingsButton->activeSelf()) << "the menu's gear leaves with the store button";
    EXPECT_TRUE(store->transition_to_store->activeSelf());
    // Long enough for the whole wipe, covering the point where the frog is moved and the end,
    // where the wipe object is hidden and put back at 50.
    Frames(180);
    EXPECT_TRUE(log.Contains("Player sent to store"));
    EXPECT_TRUE(log.Contains("Tween fully completed"));
    EXPECT_TRUE(store->storePageLayout->activeSelf());
    EXPECT_FALSE(store->transition_to_store->activeSelf());
    EXPECT_FLOAT_EQ(X(store->transition_to_store), 50.0f) << "back where it started";
    // The entries slide in after the wipe and need frames of their own. The return button rises
    // from -400 to 0 in the same time.
    Frames(60);
    EXPECT_TRUE(store->mainContainer->activeSelf());
    EXPECT_FLOAT_EQ(store->mainSkins->transform().localPosition().x, 645.0f);
    EXPECT_FLOAT_EQ(store->mainTrails->transform().localPosition().x, 645.0f);
    EXPECT_FLOAT_EQ(store->returnButton->transform().localPosition().y, 0.0f);
    EXPECT_EQ(store->storePage, 0);
}

TEST_F(StoreManagerTest, TheHomeScreenPathOpensAndClosesTheHomePageWithoutAReload) {
    ReturningPlayer({});
    StartProfile();
    const int builds = sceneBuilds;
    auto* meta = engine::GameObject::Create("Meta")->AddComponent<game::MetaManager>();
    meta->metaInterface = engine::GameObject::Create("HomePage");
    engine::GameObject* cameraObject = engine::GameObject::Create("HomeCamera");
    meta->metaCamera = cameraObject->AddComponent<engine::Camera>();
    // Camera and page start hidden, so their being active after SetPlayerInStore is the work of
    // that call. The object is kept in a variable because `metaCamera` refers to the component on
    // it.
    cameraObject->SetActive(false);
    meta->metaInterface->SetActive(false);
    store->metaManager = meta;
    store->SetPlayerInStore();
    EXPECT_TRUE(frog->isPlayerInStore && meta->isInMainPageForCustomization);
    EXPECT_TRUE(cameraObject->activeSelf() && meta->metaInterface->activeSelf());
    store->ReturnPlayerFromStoreNew();
    // The two states are joined with "or", so both must be false; the frog's flag and the home
    // page's flag have to be cleared together.
    EXPECT_FALSE(frog->isPlayerInStore || meta->isInMainPageForCustomization);
    EXPECT_FALSE(cameraObject->activeSelf() || meta->metaInterface->activeSelf());
    // Unlike the wipe path, this way out keeps the scene, so the count must be unchanged after
    // these frames.
    Frames(120);
    EXPECT_EQ(sceneBuilds, builds);
}

} // namespace
