#pragma once
// The store screens: the header's three pages (player, store, rewards) and the
// store's four tabs with their sliding highlights, the alert on the rewards
// header after a level-up, and the two ways in and out of the store.
//
// The transition path wipes the screen, parks the frog under the store camera
// and reloads the scene on the way out; the home-screen path opens and closes
// the home page (MetaManager) without a reload. The scene decides which
// buttons call which.
//
// On the way out of the transition path the equipped ids are stored before the
// reload: a reload stops the scene's tasks, so a save started alongside it
// would be cut and the rebuilt scene would read the old ids.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/ui/Text.hpp"
#include "game/store/HomePage.hpp"

#include <memory>
#include <optional>
#include <string>

namespace game {

class InventoryManager;
struct PlayerSprite;
struct PlayerTrail;

/// The store screens as the run report shows them.
struct ScreensReportValues {
    bool storeOpen = false;
    int page = 0;
    int tab = 0;
    bool rewardAlert = false;
};

class StoreManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// 0 player, 1 store, 2 rewards.
    int header_page = 0;
    /// 0 featured, 1 catalogue, 2 items, 3 currency.
    int tab_page = 0;
    /// Transition path's store: 0 main, 1 skins, 2 costumes, 3 trails.
    int storePage = 0;
    /// Player level when the rewards page was last opened.
    int PlayerLevelSinceOpeningStore = 0;

    /// Its active state moves the home camera (MetaManager).
    engine::Ref<engine::GameObject> header_highlght;
    engine::Ref<engine::GameObject> header_position_a;
    engine::Ref<engine::GameObject> header_position_b;
    engine::Ref<engine::GameObject> header_position_c;
    engine::Ref<engine::GameObject> tab_player;
    engine::Ref<engine::GameObject> tab_main_store;
    engine::Ref<engine::GameObject> tab_rewards;
    engine::Ref<engine::GameObject> highlighter_player;
    engine::Ref<engine::GameObject> highlighter_store;
    engine::Ref<engine::GameObject> highlighter_rewards;
    engine::Ref<engine::GameObject> tab_store_highlighter;
    engine::Ref<engine::GameObject> store_tab_positon_a;
    engine::Ref<engine::GameObject> store_tab_positon_b;
    engine::Ref<engine::GameObject> store_tab_positon_c;
    engine::Ref<engine::GameObject> store_tab_positon_d;
    engine::Ref<engine::GameObject> store_tab_featured;
    engine::Ref<engine::GameObject> store_tab_catalogue;
    engine::Ref<engine::GameObject> store_tab_items;
    engine::Ref<engine::GameObject> store_tab_currency;
    engine::Ref<engine::GameObject> rewardInfoAlert;
    engine::Ref<InventoryManager> inventoryManager;
    /// The home page (MetaManager).
    engine::Ref<HomePage> metaManager;
    engine::Ref<engine::Rigidbody2D> player;
    engine::Ref<engine::GameObject> playerStoreLocation;
    engine::Ref<engine::GameObject> gameCamera;
    engine::Ref<engine::GameObject> storeCamera;
    engine::Ref<engine::GameObject> transition_to_store;
    engine::Ref<engine::GameObject> transition_back_to_game;
    engine::Ref<engine::GameObject> storePageLayout;
    engine::Ref<engine::GameObject> mainContainer;
    engine::Ref<engine::GameObject> mainSkins;
    engine::Ref<engine::GameObject> mainCostumes;
    engine::Ref<engine::GameObject> mainTrails;
    engine::Ref<engine::GameObject> mainCoins;
    engine::Ref<engine::GameObject> skinsContainer;
    engine::Ref<engine::GameObject> costumesContainer;
    engine::Ref<engine::GameObject> trailContainer;
    engine::Ref<engine::GameObject> returnButton;
    // The menu's settings gear: its canvas sorts above the store's, so it leaves with the store button
    // rather than sit over the tab strip and the store's popups.
    engine::Ref<engine::GameObject> settingsButton;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::Text> txtDescription;

    void OnEnable() override;
    void Start() override;
    void Update() override;

    /// Shows the page `header_page` and, on the store page, the tab `tab_page`.
    void Highlighter();
    void ChangeMainTab(int num);
    void ChangeSubTab(int num);

    void MovePlayerToStore();
    void ReturnButtonLogic();
    void ReturnPlayerFromStore();
    void RestartScenePlease();
    void MainStoreMoveButtons();
    void OpenSkins();
    void OpenCostumes();
    void OpenTrails();
    void ReturnButtonAppear();

    /// Tries a skin (skins page) or costume (costumes page) on; nothing is equipped.
    void ChangeSkinID(std::shared_ptr<const PlayerSprite> skin);
    /// An owned trail is equipped (and stored on the way out); any other is only tried on.
    void ChangeTrailID(std::shared_ptr<const PlayerTrail> trail);
    /// Buttons name the look by its asset path.
    void ChangeSkinByPath(std::string path);
    void ChangeTrailByPath(std::string path);

    void UpdateDescription(int GetTypeID);

    void SetPlayerInStore();
    void ReturnPlayerFromStoreNew();

    /// The scene's store screens; none without a StoreManager.
    static std::optional<ScreensReportValues> ReadReportValues();

private:
    engine::Task<void> SaveThenAllowReload();
    void ReloadWhenReady();
    engine::Routine SetUpAdButtonAfterReload();

    float transitionStartX_ = 0.0f;
    bool sentToStore_ = false;
    /// The way out: the wipe has passed its reload point / the equipped ids are stored.
    bool reloadDue_ = false;
    bool saveDone_ = false;
    bool leaving_ = false;
    bool reloaded_ = false;
};

} // namespace game
