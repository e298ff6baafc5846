#pragma once
// The player's profile hub: one per scene, rebuilt with every reload. At
// scene start it shows the loading screen, waits for the sign-in gate and
// loads the profile (owned items, equipped ids, jumps, high scores, balances,
// experience and level, statistics), handing each part its values, then
// raises IsInitialized and lifts the loading screen once the first level
// segments are in place. Nothing here is static: other components hold a
// scene reference or look the hub up.
//
// The parts stand on the hub's own object, each its own component: coins and
// rubies are the wallet's (Wallet), which shares the guards of the stored
// totals (ProfileSaveState) with the jump count (JumpCount); experience and
// level are PlayerExperience's, the best scores DailyBest's. The owned and
// equipped cosmetics are CosmeticsOwnership's, and so are the decorations
// (DecorationStock), the frog's dressing (CosmeticsDresser), the menu's
// wardrobe (WardrobePanel) and the store's unlock or equip panel
// (UnlockOrEquipPanel), the level's labels and bars (LevelDisplay) and the
// statistics panel (StatisticsPanel), which shows the counts ProfileStatistics
// gathers; what the economy inventory holds is fetched and granted through
// OwnedInventory.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Task.hpp"
#include "game/cosmetics/CosmeticsCatalog.hpp"
#include "game/profile/ComponentBeside.hpp"
#include "game/profile/ProfileSaveState.hpp"
#include "game/profile/CosmeticsDresser.hpp"
#include "game/profile/CosmeticsOwnership.hpp"
#include "game/profile/DailyBest.hpp"
#include "game/profile/DecorationStock.hpp"
#include "game/profile/JumpCount.hpp"
#include "game/profile/LevelDisplay.hpp"
#include "game/profile/OwnedInventory.hpp"
#include "game/profile/PlayerExperience.hpp"
#include "game/profile/ProfileStatistics.hpp"
#include "game/profile/StatisticsPanel.hpp"
#include "game/profile/UnlockOrEquipPanel.hpp"
#include "game/profile/Wallet.hpp"
#include "game/profile/WardrobePanel.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// Owned and equipped cosmetics and the decoration stock, as the run report shows them.
struct CosmeticsReportValues {
    std::vector<int> ownedSkins;
    std::vector<int> ownedCostumes;
    std::vector<int> ownedTrails;
    int equippedSkin = 0;
    int equippedCostume = 0;
    int equippedTrail = 0;
    std::map<int, int> ownedDecorations;
    std::map<int, int> usedDecorations;
};

/// The profile as the headless run report shows it.
struct ProfileReportValues {
    bool initialized = false;
    bool balancesLoaded = false;
    std::int64_t coins = 0;
    std::int64_t rubies = 0;
    int jumps = 0;
    int xp = 0;
    int level = 0;
    /// What the level label shows; none without a label.
    std::optional<std::string> levelText;
};

class InventoryManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// True once the start-up load has finished; other components poll it.
    bool IsInitialized() const { return isInitialized_; }

    /// The wallet on the hub's object (added when the object has none); it
    /// lives as long as the hub.
    Wallet& GetWallet() const;
    /// The decoration stock on the hub's object (added when the object has
    /// none); it lives as long as the hub.
    DecorationStock& GetDecorationStock() const;
    /// The owned and equipped skins, costumes and trails on the hub's object
    /// (added when the object has none); it lives as long as the hub. Item 1
    /// of each kind is owned once start-up has loaded them.
    CosmeticsOwnership& GetCosmeticsOwnership() const;
    /// The frog's dressing, the menu's wardrobe and the store's unlock or
    /// equip panel on the hub's object (each added when the object has none);
    /// they live as long as the hub.
    CosmeticsDresser& GetCosmeticsDresser() const;
    WardrobePanel& GetWardrobePanel() const;
    UnlockOrEquipPanel& GetUnlockOrEquipPanel() const;
    /// The level's labels and bars and the statistics panel on the hub's
    /// object (each added when the object has none).
    LevelDisplay& GetLevelDisplay() const;
    StatisticsPanel& GetStatisticsPanel() const;
    /// The jump count, the experience and level, and the best scores on the
    /// hub's object (each added when the object has none); the jump count
    /// books through the wallet's saves.
    JumpCount& GetJumpCount() const;
    PlayerExperience& GetPlayerExperience() const;
    DailyBest& GetDailyBest() const;
    /// The economy inventory's fetch, the skin grants and the grids of what
    /// is owned, on the hub's object (added when the object has none).
    OwnedInventory& GetOwnedInventory() const;
    /// The statistics the panel and the missions read, on the hub's object
    /// (added when the object has none).
    ProfileStatistics& GetProfileStatistics() const;

    /// The guards and totals the saves work from, the wallet's and the jump
    /// count's; it outlives both, so the saves can be made after the scene
    /// has gone.
    std::shared_ptr<ProfileSaveState> SaveState() { GetWallet(); return saves_; }

    /// The scene's cosmetics and decorations as the run report shows them; none without a hub.
    static std::optional<CosmeticsReportValues> ReadCosmeticsReportValues();

    void Awake() override;

    /// The scene's hub as the run report shows it; none without a hub.
    static std::optional<ProfileReportValues> ReadReportValues();

    void Start() override;

protected:
    // Set by the start-up load once it has finished.
    bool isInitialized_ = false;

private:
    /// The component T on the hub's object, looked up on first use and added
    /// when the object has none.
    template <typename T>
    T& Beside(engine::Ref<T>& slot) const { return ComponentBeside(*this, slot); }
    engine::Task<void> StartUp();
    engine::Task<void> LoadProfile();
    engine::Task<void> LoadEquippedIds();
    engine::Routine HideLoadingScreenOnceSpawned();

    // The wallet, looked up on first use, and its saves.
    mutable engine::Ref<Wallet> wallet_;
    mutable std::shared_ptr<ProfileSaveState> saves_;
    mutable engine::Ref<DecorationStock> decorations_;
    mutable engine::Ref<CosmeticsOwnership> cosmetics_;
    mutable engine::Ref<CosmeticsDresser> dresser_;
    mutable engine::Ref<WardrobePanel> wardrobe_;
    mutable engine::Ref<UnlockOrEquipPanel> unlockPanel_;
    mutable engine::Ref<LevelDisplay> levelDisplay_;
    mutable engine::Ref<StatisticsPanel> statisticsPanel_;
    mutable engine::Ref<JumpCount> jumpCount_;
    mutable engine::Ref<PlayerExperience> experience_;
    mutable engine::Ref<DailyBest> dailyBest_;
    mutable engine::Ref<OwnedInventory> ownedInventory_;
    mutable engine::Ref<ProfileStatistics> statistics_;
};

} // namespace game
