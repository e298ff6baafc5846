#include "game/profile/InventoryManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "game/account/AuthenticationManager.hpp"
#include "game/profile/RoomLayout.hpp"
#include "game/profile/SavedKeyReader.hpp"
#include "game/profile/SavedNumber.hpp"
#include "game/level/LevelSpawner.hpp"
#include "game/ui/LoadingScreenManager.hpp"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace game {

namespace {

using engine::Log;

/// An equipped id as saved: absent stays 0, and so does a saved "0" (nothing
/// equipped, which is what the save writes while nothing is); an id the table
/// does not hold (unreadable, or out of its range) would index past the table,
/// so it falls back to the default item 1.
int EquippedIdFromSave(const std::optional<std::string>& saved, const char* key, int tableSize) {
    if (!saved) return 0;
    std::optional<int> id = SavedNumber::ParseInt(*saved);
    if (id && *id >= 0 && *id <= tableSize) return *id;
    Log::Warning("Saved {0} \"{1}\" is not an item id from 1 to {2}; item 1 is equipped.", key, *saved, tableSize);
    return 1;
}

} // namespace

// ---- Start-up ---------------------------------------------------------------

Wallet& InventoryManager::GetWallet() const {
    // Looked up once: the wallet stands on the hub's object and goes with it.
    if (!saves_) {
        wallet_ = gameObject()->GetComponent<Wallet>();
        if (!wallet_) wallet_ = gameObject()->AddComponent<Wallet>();
        saves_ = wallet_->SaveState();
    }
    return *wallet_.Get();
}

DecorationStock& InventoryManager::GetDecorationStock() const { return Beside(decorations_); }
CosmeticsOwnership& InventoryManager::GetCosmeticsOwnership() const { return Beside(cosmetics_); }
CosmeticsDresser& InventoryManager::GetCosmeticsDresser() const { return Beside(dresser_); }
WardrobePanel& InventoryManager::GetWardrobePanel() const { return Beside(wardrobe_); }
UnlockOrEquipPanel& InventoryManager::GetUnlockOrEquipPanel() const { return Beside(unlockPanel_); }
LevelDisplay& InventoryManager::GetLevelDisplay() const { return Beside(levelDisplay_); }
StatisticsPanel& InventoryManager::GetStatisticsPanel() const { return Beside(statisticsPanel_); }
PlayerExperience& InventoryManager::GetPlayerExperience() const { return Beside(experience_); }
DailyBest& InventoryManager::GetDailyBest() const { return Beside(dailyBest_); }
OwnedInventory& InventoryManager::GetOwnedInventory() const { return Beside(ownedInventory_); }
ProfileStatistics& InventoryManager::GetProfileStatistics() const { return Beside(statistics_); }

JumpCount& InventoryManager::GetJumpCount() const {
    // Handed the wallet's saves once, when it is first looked up.
    if (!jumpCount_) Beside(jumpCount_).UseSaveState(GetWallet().SaveState());
    return *jumpCount_.Get();
}

void InventoryManager::Awake() {
    GetWallet();
    GetDecorationStock();
    GetCosmeticsOwnership();
    GetCosmeticsDresser();
    GetWardrobePanel();
    GetUnlockOrEquipPanel();
    GetLevelDisplay();
    GetStatisticsPanel();
    GetJumpCount();
    GetPlayerExperience();
    GetDailyBest();
    GetOwnedInventory();
    GetProfileStatistics();
}

void InventoryManager::Start() {
    // Shown before anything waits, so the player never sees a half-loaded profile.
    if (LoadingScreenManager* loading = LoadingScreenManager::Instance()) loading->ShowLoadingScreen();
    engine::FireAndForget(StartUp(), "Loading the player profile");
}

engine::Task<void> InventoryManager::StartUp() {
    // The gate's manager may come later than the hub; without one the profile never loads.
    if (!AuthenticationManager::Instance()) {
        co_await engine::WaitUntil([] { return AuthenticationManager::Instance() != nullptr; });
    }
    co_await AuthenticationManager::Instance()->WaitUntilSignedIn();

    // The last run's results may still be on their way (a restart during the
    // death screen): each load below waits for the bookings of what it reads.

    co_await LoadProfile();

    // The count of days in a top three, before the profile counts as loaded:
    // missions read it once, at their start. It waits for the day tracker's
    // board, or for its fetch to give up.
    ProfileStatistics& statistics = GetProfileStatistics();
    co_await statistics.LoadTop3Days();
    statistics.ReadDeviceCounters();

    GetDecorationStock().CheckPottedPlantCollected();

    isInitialized_ = true;
    Log::Info("Inventory initialized. Lets wait for level spawning");
    StartRoutine(HideLoadingScreenOnceSpawned());
}

engine::Task<void> InventoryManager::LoadProfile() {
    Log::Info("Trying to initialize inventory");
    OwnedInventory& inventory = GetOwnedInventory();
    co_await inventory.FetchPlayerOwnedInventory();

    co_await LoadEquippedIds();
    co_await GetJumpCount().LoadJumps();
    DailyBest& best = GetDailyBest();
    co_await best.LoadAlltimeHighScore();
    GetWallet().GetCurrencyBalances();
    Log::Info("Inventory loaded successfully.");

    co_await best.LoadDailyHighScore();

    CosmeticsOwnership& cosmetics = GetCosmeticsOwnership();
    cosmetics.EnsureDefaultItems();
    // Index 0 of each asset table while nothing is saved.
    CosmeticsDresser& dresser = GetCosmeticsDresser();
    for (CosmeticKind kind : {CosmeticKind::Skin, CosmeticKind::Costume, CosmeticKind::Trail}) dresser.WearEquipped(kind);

    DecorationStock& decorations = GetDecorationStock();
    co_await decorations.LoadUsedDecorations();
    decorations.RefreshDecorativeItems();

    if (cosmetics.Equipped(CosmeticKind::Skin) == 0) cosmetics.SetEquipped(CosmeticKind::Skin, 1);
    inventory.RefreshInventoryGrids();
    // The room's layout after the counts: the counts follow what stands in the room.
    if (RoomLayout* layout = engine::FindObjectOfType<RoomLayout>(true)) {
        co_await layout->LoadDecorationsFromCloud();
    }

    PlayerExperience& experience = GetPlayerExperience();
    co_await experience.LoadTotalCollectedScore();
    experience.UpdatePlayerLevelUI();
    best.UpdateDailyHighScoreUI();
    GetWardrobePanel().UpdateEquippedIcons();
    Log::Info("Inventory initialized");
}

engine::Routine InventoryManager::HideLoadingScreenOnceSpawned() {
    Log::Info("Waiting for level spawn complete");
    while (!(LevelSpawner::Instance() && LevelSpawner::Instance()->IsSpawningComplete())) {
        co_await engine::NextFrame();
    }
    Log::Info("Inventory manager level spawn completed");
    co_await engine::EndOfFrame();
    Log::Info("Lets hide loading screen");
    if (LoadingScreenManager* loading = LoadingScreenManager::Instance()) loading->HideLoadingScreen();
}

engine::Task<void> InventoryManager::LoadEquippedIds() {
    std::optional<std::string> skin = co_await SavedKeyReader::Load("EquippedSkin");
    GetCosmeticsOwnership().SetEquipped(CosmeticKind::Skin, EquippedIdFromSave(skin, "EquippedSkin", CosmeticsCatalog::SkinCount));
    std::optional<std::string> costume = co_await SavedKeyReader::Load("EquippedCostume");
    GetCosmeticsOwnership().SetEquipped(CosmeticKind::Costume,
                                        EquippedIdFromSave(costume, "EquippedCostume", CosmeticsCatalog::CostumeCount));
    std::optional<std::string> trail = co_await SavedKeyReader::Load("EquippedTrail");
    GetCosmeticsOwnership().SetEquipped(CosmeticKind::Trail, EquippedIdFromSave(trail, "EquippedTrail", CosmeticsCatalog::TrailCount));
}

// ---- Report --------------------------------------------------------------------------

std::optional<CosmeticsReportValues> InventoryManager::ReadCosmeticsReportValues() {
    const InventoryManager* hub = engine::FindObjectOfType<InventoryManager>(true);
    if (!hub) return std::nullopt;
    CosmeticsReportValues values;
    const CosmeticsOwnership& cosmetics = hub->GetCosmeticsOwnership();
    values.ownedSkins = cosmetics.Owned(CosmeticKind::Skin);
    values.ownedCostumes = cosmetics.Owned(CosmeticKind::Costume);
    values.ownedTrails = cosmetics.Owned(CosmeticKind::Trail);
    values.equippedSkin = cosmetics.Equipped(CosmeticKind::Skin);
    values.equippedCostume = cosmetics.Equipped(CosmeticKind::Costume);
    values.equippedTrail = cosmetics.Equipped(CosmeticKind::Trail);
    const DecorationStock& decorations = hub->GetDecorationStock();
    values.ownedDecorations = decorations.Owned();
    values.usedDecorations = decorations.Used();
    return values;
}

std::optional<ProfileReportValues> InventoryManager::ReadReportValues() {
    const InventoryManager* hub = engine::FindObjectOfType<InventoryManager>(true);
    if (!hub) return std::nullopt;
    ProfileReportValues values;
    values.initialized = hub->IsInitialized();
    const Wallet& wallet = hub->GetWallet();
    values.balancesLoaded = wallet.BalancesLoaded();
    values.coins = wallet.Coins();
    values.rubies = wallet.Rubies();
    values.jumps = hub->GetJumpCount().JumpsTaken();
    const PlayerExperience& experience = hub->GetPlayerExperience();
    values.xp = experience.TotalCollectedScore();
    values.level = experience.PlayerLevel();
    values.levelText = hub->GetLevelDisplay().LevelText();
    return values;
}

} // namespace game

DAYLILY_COMPONENT(game::InventoryManager) {}
