/*
 * Drives the store's screens and the ways in and out of them. The public page, tab and storePage
 * numbers are the shared state: ChangeMainTab and ChangeSubTab store a number and let Highlighter
 * turn it into active objects and sliding markers, while the sub-page methods set storePage, which
 * later decides where BACK leads and whether a try-on lands as skin or costume. Entering runs a
 * wipe whose callbacks move camera and frog. Leaving through ReturnPlayerFromStore starts a wipe
 * and a save side by side, and ReloadWhenReady reloads the scene once both have reported in.
 */
#include "game/store/StoreManager.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/ads/RewardedAdsButton.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/player/PlayerMovement.hpp"
#include "game/cosmetics/PlayerSprite.hpp"
#include "game/cosmetics/PlayerTrail.hpp"
#include "game/run/SessionHandler.hpp"

#include <algorithm>
#include <array>

namespace game {

using engine::Log;

namespace {

// PlayerPrefs key shared by Start, which reads it, and the rewards case of Highlighter, which
// writes it. Changing it makes the level already stored unreadable.
constexpr const char* kStorePlayerLevel = "StorePlayerLevel";

// An empty reference is skipped silently, so callers can pass scene objects without checking them
// first.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

/// Slides `object` to the x of `place`, as the header and tab highlights do.
void SlideToX(const engine::Ref<engine::GameObject>& object, const engine::Ref<engine::GameObject>& place) {
    engine::GameObject* o = object.Get();
    engine::GameObject* p = place.Get();
    if (!o || !p) return;
    // The target x is read once, when the slide starts. A place that moves during the 0.25 seconds
    // is not followed.
    engine::Tweens::MoveX(*o, p->transform().position().x, 0.25f).SetEase(engine::Ease::OutSine);
}

// Jumps without a tween. The whole position is read and written back so that y and z keep their
// values.
void SetLocalX(const engine::Ref<engine::GameObject>& object, float x) {
    if (engine::GameObject* o = object.Get()) {
        engine::Vec3 p = o->transform().localPosition();
        p.x = x;
        o->transform().SetLocalPosition(p);
    }
}

// Works in local space, unlike SlideToX, so the x values given here are relative to the object's
// parent.
void SlideLocalX(const engine::Ref<engine::GameObject>& object, float x, float duration) {
    if (engine::GameObject* o = object.Get())
        engine::Tweens::LocalMoveX(*o, x, duration).SetEase(engine::Ease::OutSine);
}

// Searched for on each call rather than cached, and null when the scene has no such object, so
// callers check the result.
PlayerMovement* Frog() { return engine::FindObjectOfType<PlayerMovement>(true); }

// Prefers the wired reference and falls back to a scene search. Without an inventory manager the
// result is 0, which Update takes as "level unknown".
int CurrentPlayerLevel(const engine::Ref<InventoryManager>& set) {
    const InventoryManager* hub = set.Get();
    if (!hub) hub = engine::FindObjectOfType<InventoryManager>(true);
    return hub ? hub->GetPlayerExperience().PlayerLevel() : 0;
}

struct Description {
    const char* name;
    const char* text;
};

// UpdateDescription indexes this table directly, so the order is part of the contract with the
// callers' ids: id 3 gives "Silver Frog" and "Shiny!". Inserting a row in the middle shifts the
// ids after it, and the declared size has to grow with the rows.
constexpr std::array<Description, 12> kDescriptions{{
    {"Green Frog", ""},
    {"Blue Frog", ""},
    {"Red Frog", ""},
    {"Silver Frog", "Shiny!"},
    {"Golden Frog", "24 Karat"},
    {"Chocolate Frog", "Yummy!"},
    {"Toxic Blue Frog", ""},
    {"Toxic Orange Frog", ""},
    {"Toxic Pink Frog", ""},
    {"Toy Frog", "Beautifully constructed toy"},
    {"Pomelo Cat", "Developer's Cat \n CANT APPLY COSTUMES"},
    {"Tassel Cat", "Developer's Cat \n CANT APPLY COSTUMES"},
}};

} // namespace

void StoreManager::OnEnable() { Highlighter(); }

void StoreManager::Start() {
    // With nothing stored this is 0, so any positive player level lights the rewards alert until
    // the rewards page is opened.
    PlayerLevelSinceOpeningStore = engine::PlayerPrefs::GetInt(kStorePlayerLevel, 0);
    Highlighter();
}

void StoreManager::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Highlighter();
    const int level = CurrentPlayerLevel(inventoryManager);
    // At level 0 the alert stays as it was, since no level could be read. Otherwise it shows while
    // the remembered level is behind: remembered 4 and level 5 turn it on, and opening the rewards
    // page remembers 5, so 5 < 5 turns it off on the next Update.
    if (level > 0) SetActive(rewardInfoAlert, PlayerLevelSinceOpeningStore < level);
}

// Applies header_page and tab_page to the scene. It can be called repeatedly with the same values,
// but it is not purely visual: the player and rewards pages reset tab_page, and the rewards page
// also writes the remembered level to PlayerPrefs.
void StoreManager::Highlighter() {
    switch (header_page) {
    case 0:
        SlideToX(header_highlght, header_position_a);
        SetActive(tab_player, true);
        SetActive(tab_main_store, false);
        SetActive(tab_rewards, false);
        SetActive(highlighter_player, true);
        SetActive(highlighter_store, false);
        SetActive(highlighter_rewards, false);
        // Leaving the store page forgets its tab, so the next visit opens on tab 0 unless a new
        // one is chosen there.
        tab_page = 0;
        break;
    case 1:
        SlideToX(header_highlght, header_position_b);
        SetActive(tab_player, false);
        SetActive(tab_main_store, true);
        SetActive(tab_rewards, false);
        SetActive(highlighter_player, false);
        SetActive(highlighter_store, true);
        SetActive(highlighter_rewards, false);
        break;
    case 2: {
        SlideToX(header_highlght, header_position_c);
        SetActive(tab_player, false);
        SetActive(tab_main_store, false);
        SetActive(tab_rewards, true);
        SetActive(highlighter_player, false);
        SetActive(highlighter_store, false);
        SetActive(highlighter_rewards, true);
        tab_page = 0;
        // Opening the rewards page counts as having seen the rewards up to this level. The field
        // feeds the comparison in Update, and the stored copy carries it over a scene reload.
        PlayerLevelSinceOpeningStore = CurrentPlayerLevel(inventoryManager);
        engine::PlayerPrefs::SetInt(kStorePlayerLevel, PlayerLevelSinceOpeningStore);
        engine::PlayerPrefs::Save();
        break;
    }
    default:
        // An unknown page number only moves the header marker to the first place. The pages
        // themselves stay as they were.
        SlideToX(header_highlght, header_position_a);
        break;
    }

    if (header_page != 1) return;
    // Index i in this array and in the one below it belong to the same tab, so both must keep the
    // same order. With tab_page 2 the marker slides to store_tab_positon_c and only
    // store_tab_items stays active.
    const std::array<const engine::Ref<engine::GameObject>*, 4> places{
        &store_tab_positon_a, &store_tab_positon_b, &store_tab_positon_c, &store_tab_positon_d};
    const std::array<const engine::Ref<engine::GameObject>*, 4> tabs{&store_tab_featured, &store_tab_catalogue,
                                                                     &store_tab_items, &store_tab_currency};
    // Checked before the cast to size_t below, where a negative number would become a huge index.
    // An out-of-range tab leaves marker and tabs untouched.
    if (tab_page < 0 || tab_page > 3) return;
    SlideToX(tab_store_highlighter, *places[static_cast<size_t>(tab_page)]);
    for (size_t i = 0; i < tabs.size(); ++i) SetActive(*tabs[i], static_cast<int>(i) == tab_page);
}

void StoreManager::ChangeMainTab(int num) {
    header_page = num;
    Highlighter();
}

// Takes effect only on the store page. On page 0 or 2 Highlighter sets tab_page back to 0, so a
// tab chosen there is lost.
void StoreManager::ChangeSubTab(int num) {
    tab_page = num;
    Highlighter();
}

// ---- Transition path ----------------------------------------------------------

void StoreManager::MovePlayerToStore() {
    if (PlayerMovement* frog = Frog()) frog->isPlayerInStore = true;
    if (SessionHandler* session = engine::FindObjectOfType<SessionHandler>(true))
        SetActive(session->storeButton, false);
    SetActive(settingsButton, false);
    engine::GameObject* wipe = transition_to_store.Get();
    if (!wipe) return;
    // Remembered before the tween moves the wipe, because the completion callback needs this x to
    // put it back.
    transitionStartX_ = wipe->transform().position().x;
    wipe->SetActive(true);
    // Cleared for each entry, so that the move to the store happens once per wipe although
    // OnUpdate keeps firing.
    sentToStore_ = false;
    // The callbacks can outlive this component, for example over a scene reload. They hold a
    // reference and test it each time instead of capturing a bare this.
    engine::Ref<StoreManager> self(this);
    engine::Tweens::LocalMoveX(*wipe, -3800.0f, 2.0f)
        .SetEase(engine::Ease::InOutCubic)
        .OnUpdate([self](float value) {
            StoreManager* s = self.Get();
            if (!s) return;
            SetActive(s->storePageLayout, true);
            // Updates below 0.55 wait, and the first one at or above it does the switch. The flag
            // turns the later ones away, so camera and frog are not put back again and again.
            if (s->sentToStore_ || value < 0.55f) return;
            s->sentToStore_ = true;
            Log::Info("Player sent to store");
            // Behind the wipe the menu goes, so the frog's room shows clear above
            // the player page; leaving reloads the scene and brings it back.
            if (SessionHandler* session = engine::FindObjectOfType<SessionHandler>(true))
                if (engine::GameObject* button = session->storeButton.Get())
                    if (const auto* look = button->GetComponent<engine::Image>())
                        if (engine::Canvas* menu = look->canvas()) menu->gameObject()->SetActive(false);
            if (engine::GameObject* cam = s->gameCamera.Get())
                if (const engine::GameObject* place = s->storeCamera.Get())
                    cam->transform().SetPosition(place->transform().position());
            if (engine::Rigidbody2D* body = s->player.Get()) {
                // Stops the frog before it is placed, or it would carry the speed it had in the
                // game into the store.
                body->SetVelocity({0.0f, 0.0f});
                if (const engine::GameObject* spot = s->playerStoreLocation.Get()) {
                    const engine::Vec3 at = spot->transform().position();
                    // Takes x and y from the marker but fixes z at 0, so the marker's own depth
                    // does not matter.
                    body->gameObject()->transform().SetPosition({at.x, at.y, 0.0f});
                }
            }
        })
        .OnComplete([self] {
            StoreManager* s = self.Get();
            if (!s) return;
            Log::Info("Tween fully completed");
            // Returns the wipe to its starting x and hides it, so that it no longer covers the
            // store.
            if (engine::GameObject* w = s->transition_to_store.Get()) {
                w->transform().SetPosition({s->transitionStartX_, 0.0f, 0.0f});
                w->SetActive(false);
            }
            s->MainStoreMoveButtons();
            s->ReturnButtonAppear();
        });
}

void StoreManager::ReturnButtonAppear() {
    if (engine::GameObject* button = returnButton.Get())
        engine::Tweens::LocalMoveY(*button, 0.0f, 0.35f).SetEase(engine::Ease::OutSine);
}

// Shows the main store page, both on arrival and when BACK closes a sub-page. Setting storePage to
// 0 is what makes the next BACK leave the store.
void StoreManager::MainStoreMoveButtons() {
    SetActive(skinsContainer, false);
    SetActive(costumesContainer, false);
    SetActive(trailContainer, false);
    storePage = 0;
    // Moves the buttons out to 1260 first, so each slide below starts from there even when a
    // button already stood at 645.
    for (const auto* b : {&mainSkins, &mainCostumes, &mainTrails, &mainCoins}) SetLocalX(*b, 1260.0f);
    SetActive(mainContainer, true);
    // The same distance with growing durations makes the buttons arrive one after another: 0.25,
    // 0.45, then 0.65 seconds for the last two together.
    SlideLocalX(mainSkins, 645.0f, 0.25f);
    SlideLocalX(mainCostumes, 645.0f, 0.45f);
    SlideLocalX(mainTrails, 645.0f, 0.65f);
    SlideLocalX(mainCoins, 645.0f, 0.65f);
}

namespace {

// Common part of the three Open methods. The storePage set here is later read by ChangeSkinID and
// ReturnButtonLogic. The other containers are not touched, as MainStoreMoveButtons is the one that
// hides them.
void OpenSubPage(StoreManager& s, int page, const engine::Ref<engine::GameObject>& container) {
    s.storePage = page;
    SetActive(s.mainContainer, false);
    for (const auto* b : {&s.mainSkins, &s.mainCostumes, &s.mainTrails, &s.mainCoins}) SetLocalX(*b, 1260.0f);
    SetActive(container, true);
}

} // namespace

void StoreManager::OpenSkins() { OpenSubPage(*this, 1, skinsContainer); }
void StoreManager::OpenCostumes() { OpenSubPage(*this, 2, costumesContainer); }
void StoreManager::OpenTrails() { OpenSubPage(*this, 3, trailContainer); }

// With header_page 0 and storePage 2, BACK returns to the main store page. With header_page 1 and
// the same storePage it leaves the store.
void StoreManager::ReturnButtonLogic() {
    // A sub-page is gone back from only while it shows: after a switch to
    // another header page, the player page's last sub-page is out of sight and
    // BACK leaves at once.
    if (header_page == 0 && storePage >= 1 && storePage <= 3) MainStoreMoveButtons();
    else ReturnPlayerFromStore();
}

void StoreManager::ReturnPlayerFromStore() {
    // A second press during the wipe would start another tween and another save. The flag is never
    // cleared here, because the way out ends in a scene reload.
    if (leaving_) return;
    leaving_ = true;
    InventoryManager* hub = inventoryManager.Get();
    if (!hub) hub = engine::FindObjectOfType<InventoryManager>(true);
    if (hub) {
        // Every try-on ends: the frog wears what is equipped again.
        CosmeticsDresser& dresser = hub->GetCosmeticsDresser();
        for (CosmeticKind kind : {CosmeticKind::Skin, CosmeticKind::Costume, CosmeticKind::Trail}) dresser.WearEquipped(kind);
        hub->GetUnlockOrEquipPanel().HideSkinPanel();
    }
    if (SessionHandler* session = engine::FindObjectOfType<SessionHandler>(true)) session->isGameStarted = false;
    SetActive(storePageLayout, false);
    // The catalog's canvas goes with the store screens, or it would show alone during the wipe.
    SetActive(tab_main_store, false);

    // Both flags are cleared before the wipe and the save begin, since either of these may set its
    // own flag and call ReloadWhenReady.
    reloadDue_ = false;
    saveDone_ = false;
    engine::Ref<StoreManager> self(this);
    if (engine::GameObject* wipe = transition_back_to_game.Get()) {
        wipe->SetActive(true);
        engine::Tweens::LocalMoveX(*wipe, 4500.0f, 2.0f)
            .SetEase(engine::Ease::InCubic)
            .OnUpdate([self](float value) {
                StoreManager* s = self.Get();
                // From 0.3 on, each update reports the wipe as ready. The repeats do no harm,
                // because ReloadWhenReady acts only once.
                if (!s || value < 0.3f) return;
                s->reloadDue_ = true;
                s->ReloadWhenReady();
            });
    } else {
        // With no wipe to wait for, only the save can still hold the reload back.
        reloadDue_ = true;
    }
    if (hub) engine::FireAndForget(SaveThenAllowReload(), "Saving the equipped cosmetics before leaving the store");
    else saveDone_ = true;
    // Needed when there is neither a wipe nor an inventory manager: both flags are then already
    // true and no callback will come to ask for the reload.
    ReloadWhenReady();
}

engine::Task<void> StoreManager::SaveThenAllowReload() {
    // Taken before the co_await, because the component may be gone when the save finishes. Members
    // are used again only after this reference has been checked.
    engine::Ref<StoreManager> self(this);
    InventoryManager* hub = inventoryManager.Get();
    if (!hub) hub = engine::FindObjectOfType<InventoryManager>(true);
    try {
        if (hub) co_await hub->GetCosmeticsOwnership().SaveInventory();
    } catch (const std::exception& e) {
        // The reload still comes: the player is not kept in the store by a failed save.
        Log::Error("The equipped cosmetics were not saved on leaving the store: {0}", e.what());
    }
    StoreManager* s = self.Get();
    if (!s) co_return;
    s->saveDone_ = true;
    s->ReloadWhenReady();
}

void StoreManager::ReloadWhenReady() {
    // The wipe and the save can finish in either order and both call this. The call that finds
    // both flags set does the reload, and reloaded_ turns away those that follow.
    if (reloaded_ || !reloadDue_ || !saveDone_) return;
    reloaded_ = true;
    engine::Engine::Instance().ReloadScene();
}

// Restarts the scene behind the same wipe object, but without ending try-ons or saving. The reload
// hangs on the tween's completion alone and does not go through ReloadWhenReady.
void StoreManager::RestartScenePlease() {
    if (SessionHandler* session = engine::FindObjectOfType<SessionHandler>(true)) session->isGameStarted = false;
    SetActive(storePageLayout, false);
    SetActive(tab_main_store, false);
    engine::GameObject* wipe = transition_back_to_game.Get();
    if (!wipe) return;
    wipe->SetActive(true);
    engine::Ref<StoreManager> self(this);
    engine::Tweens::LocalMoveX(*wipe, 3700.0f, 2.0f).SetEase(engine::Ease::InCubic).OnComplete([self] {
        StoreManager* s = self.Get();
        if (!s) return;
        engine::Engine::Instance().ReloadScene();
        s->StartRoutine(s->SetUpAdButtonAfterReload());
    });
}

engine::Routine StoreManager::SetUpAdButtonAfterReload() {
    co_await engine::WaitSeconds{0.5f};
    if (auto* button = engine::FindObjectOfType<RewardedAdsButton>(true)) button->SetupAdButton();
}

// ---- Try-on --------------------------------------------------------------------

void StoreManager::ChangeSkinID(std::shared_ptr<const PlayerSprite> skin) {
    PlayerMovement* frog = Frog();
    if (!frog) return;
    // storePage picks the slot: 1 sets the skin, 2 the costume. A null look, or a call from
    // another page, changes neither slot and only refreshes what the frog wears.
    if (skin && (storePage == 1 || storePage == 2)) {
        if (storePage == 1) frog->playerGetSkin = skin;
        else frog->playerGetCostune = skin;
        if (engine::ParticleSystem* smoke = frog->effectSmoke.Get()) {
            // Stopped first so that the puff starts over when looks are tried in quick succession.
            smoke->Stop();
            smoke->Play();
        }
    }
    frog->UpdateSkins();
}

// Does not depend on storePage, unlike ChangeSkinID. The trail goes on the frog first and
// ownership is looked at afterwards, so an unowned trail can still be seen on it.
void StoreManager::ChangeTrailID(std::shared_ptr<const PlayerTrail> trail) {
    PlayerMovement* frog = Frog();
    if (!frog || !trail) return;
    frog->pTrail = trail;
    frog->UpdateSkins();
    InventoryManager* hub = inventoryManager.Get();
    if (!hub) hub = engine::FindObjectOfType<InventoryManager>(true);
    if (!hub) return;
    // Only a trail the player owns becomes the equipped one; any other stays a
    // try-on that leaving the store takes off again.
    if (hub->GetCosmeticsOwnership().Owns(CosmeticKind::Trail, trail->Id)) hub->GetUnlockOrEquipPanel().EquipTrail(trail->Id);
}

void StoreManager::ChangeSkinByPath(std::string path) {
    std::string error;
    auto skin = engine::Assets::TryLoad<PlayerSprite>(path, error);
    if (!skin) Log::Warning("No skin at {0}: {1}", path, error);
    // A failed load still goes on as null, which ChangeSkinID answers with a plain refresh. The
    // trail version below returns instead.
    ChangeSkinID(std::move(skin));
}

void StoreManager::ChangeTrailByPath(std::string path) {
    std::string error;
    auto trail = engine::Assets::TryLoad<PlayerTrail>(path, error);
    if (!trail) {
        Log::Warning("No trail at {0}: {1}", path, error);
        return;
    }
    ChangeTrailID(std::move(trail));
}

void StoreManager::UpdateDescription(int GetTypeID) {
    // An id outside the table, 0 to 11, leaves both texts as they were.
    if (GetTypeID < 0 || GetTypeID >= static_cast<int>(kDescriptions.size())) return;
    const Description& d = kDescriptions[static_cast<size_t>(GetTypeID)];
    if (engine::Text* t = txtName.Get()) t->text = d.name;
    if (engine::Text* t = txtDescription.Get()) t->text = d.text;
}

// ---- Home-screen path ---------------------------------------------------------

namespace {

// The frog's flag and the home page change together: without a frog the page is not touched
// either.
void SetHomeOpen(const engine::Ref<HomePage>& set, bool open) {
    PlayerMovement* frog = Frog();
    if (!frog) return;
    frog->isPlayerInStore = open;
    HomePage* home = set.Get();
    if (!home) home = engine::FindObjectOfType<HomePage>(true);
    if (home) home->SetPageOpen(open);
}

} // namespace

void StoreManager::SetPlayerInStore() { SetHomeOpen(metaManager, true); }
void StoreManager::ReturnPlayerFromStoreNew() { SetHomeOpen(metaManager, false); }

// Static, so the report can ask without holding the component. No StoreManager in the scene gives
// an empty result rather than default values.
std::optional<ScreensReportValues> StoreManager::ReadReportValues() {
    const StoreManager* s = engine::FindObjectOfType<StoreManager>(true);
    if (!s) return std::nullopt;
    ScreensReportValues v;
    const engine::GameObject* layout = s->storePageLayout.Get();
    // Looks at the whole hierarchy, so a layout that is active itself but sits under an inactive
    // parent counts as closed.
    v.storeOpen = layout && layout->activeInHierarchy();
    v.page = s->header_page;
    v.tab = s->tab_page;
    const engine::GameObject* alert = s->rewardInfoAlert.Get();
    v.rewardAlert = alert && alert->activeInHierarchy();
    return v;
}

} // namespace game

// The strings are the names by which members are reached from outside the code, so the odd
// spellings must stay in step with whatever uses them. PlayerLevelSinceOpeningStore is left out
// because Start fills it from PlayerPrefs.
DAYLILY_COMPONENT(game::StoreManager) {
    using S = game::StoreManager;
    d.Field("header_page", &S::header_page);
    d.Field("tab_page", &S::tab_page);
    d.Field("storePage", &S::storePage);
    d.Field("header_highlght", &S::header_highlght);
    d.Field("header_position_a", &S::header_position_a);
    d.Field("header_position_b", &S::header_position_b);
    d.Field("header_position_c", &S::header_position_c);
    d.Field("tab_player", &S::tab_player);
    d.Field("tab_main_store", &S::tab_main_store);
    d.Field("tab_rewards", &S::tab_rewards);
    d.Field("highlighter_player", &S::highlighter_player);
    d.Field("highlighter_store", &S::highlighter_store);
    d.Field("highlighter_rewards", &S::highlighter_rewards);
    d.Field("tab_store_highlighter", &S::tab_store_highlighter);
    d.Field("store_tab_positon_a", &S::store_tab_positon_a);
    d.Field("store_tab_positon_b", &S::store_tab_positon_b);
    d.Field("store_tab_positon_c", &S::store_tab_positon_c);
    d.Field("store_tab_positon_d", &S::store_tab_positon_d);
    d.Field("store_tab_featured", &S::store_tab_featured);
    d.Field("store_tab_catalogue", &S::store_tab_catalogue);
    d.Field("store_tab_items", &S::store_tab_items);
    d.Field("store_tab_currency", &S::store_tab_currency);
    d.Field("rewardInfoAlert", &S::rewardInfoAlert);
    d.Field("inventoryManager", &S::inventoryManager);
    d.Field("metaManager", &S::metaManager);
    d.Field("player", &S::player);
    d.Field("playerStoreLocation", &S::playerStoreLocation);
    d.Field("gameCamera", &S::gameCamera);
    d.Field("storeCamera", &S::storeCamera);
    d.Field("transition_to_store", &S::transition_to_store);
    d.Field("transition_back_to_game", &S::transition_back_to_game);
    d.Field("storePageLayout", &S::storePageLayout);
    d.Field("mainContainer", &S::mainContainer);
    d.Field("mainSkins", &S::mainSkins);
    d.Field("mainCostumes", &S::mainCostumes);
    d.Field("mainTrails", &S::mainTrails);
    d.Field("mainCoins", &S::mainCoins);
    d.Field("skinsContainer", &S::skinsContainer);
    d.Field("costumesContainer", &S::costumesContainer);
    d.Field("trailContainer", &S::trailContainer);
    d.Field("returnButton", &S::returnButton);
    d.Field("settingsButton", &S::settingsButton);
    d.Field("txtName", &S::txtName);
    d.Field("txtDescription", &S::txtDescription);
    d.Action("Highlighter", &S::Highlighter);
    d.Action("ChangeMainTab", &S::ChangeMainTab);
    d.Action("ChangeSubTab", &S::ChangeSubTab);
    d.Action("MovePlayerToStore", &S::MovePlayerToStore);
    d.Action("ReturnButtonLogic", &S::ReturnButtonLogic);
    d.Action("ReturnPlayerFromStore", &S::ReturnPlayerFromStore);
    d.Action("RestartScenePlease", &S::RestartScenePlease);
    d.Action("MainStoreMoveButtons", &S::MainStoreMoveButtons);
    d.Action("OpenSkins", &S::OpenSkins);
    d.Action("OpenCostumes", &S::OpenCostumes);
    d.Action("OpenTrails", &S::OpenTrails);
    d.Action("ReturnButtonAppear", &S::ReturnButtonAppear);
    // Bound to the path version under the shorter name, since a button can pass a string but not a
    // loaded look. The trail action below does the same.
    d.Action("ChangeSkinID", &S::ChangeSkinByPath);
    d.Action("ChangeTrailID", &S::ChangeTrailByPath);
    d.Action("UpdateDescription", &S::UpdateDescription);
    d.Action("SetPlayerInStore", &S::SetPlayerInStore);
    d.Action("ReturnPlayerFromStoreNew", &S::ReturnPlayerFromStoreNew);
}
