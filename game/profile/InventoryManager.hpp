#pragma once
// The player's profile hub: one per scene, rebuilt with every reload. At
// scene start it shows the loading screen, waits for the sign-in gate and
// loads the profile (owned items, equipped ids, jumps, high scores, balances,
// experience and level, statistics), then raises IsInitialized and lifts the
// loading screen once the first level segments are in place. Nothing here is
// static: other components hold a scene reference or look the hub up.
//
// Coins and rubies are the wallet's (Wallet), a component on the hub's own
// object; the hub and the wallet share the guards of the stored totals
// (ProfileSaveState). The owned and equipped cosmetics are CosmeticsOwnership's,
// on the same object, and so are the decorations (DecorationStock), the frog's
// dressing (CosmeticsDresser), the menu's wardrobe (WardrobePanel) and the
// store's unlock or equip panel (UnlockOrEquipPanel), the level's labels and
// bars (LevelDisplay) and the statistics panel (StatisticsPanel). The jump count is booked the way the wallet books a
// balance: the change since the last save goes into the booking queue.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Text.hpp"
#include "game/profile/Booking.hpp"
#include "game/cosmetics/CosmeticsCatalog.hpp"
#include "game/profile/ProfileSaveState.hpp"
#include "game/profile/CosmeticsDresser.hpp"
#include "game/profile/CosmeticsOwnership.hpp"
#include "game/profile/DecorationStock.hpp"
#include "game/profile/LevelDisplay.hpp"
#include "game/profile/PlayerStatistics.hpp"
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

class DayManager;
class DeathCounter;
class StreakTracker;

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

    // ---- Profile state (read here; the hub changes it as it loads and counts) --
    /// Launches of the frog ever; cloud key "JumpsTaken".
    int JumpsTaken() const { return jumpsTaken_; }
    /// Experience: the sum of all run scores; cloud key "totalCollectedScore".
    int TotalCollectedScore() const { return totalCollectedScore_; }
    /// 1 to 50, from TotalCollectedScore once loaded; 0 before.
    int PlayerLevel() const { return playerLevel_; }
    /// The experience at which the next level begins (level 50's own at the top).
    int NextLevelThreshold() const { return nextLevelThreshold_; }
    /// Best run score ever; cloud key "OverallHighScore".
    int AlltimeHighScore() const { return alltimeHighScore_; }
    /// Best run score of the current server day, else 0.
    int DailyHighScore() const { return dailyHighScore_; }
    /// Days finished in a daily top three.
    int Top3Scores() const { return top3Scores_; }
    /// The counts the statistics panel and the missions read, as they stand now.
    PlayerStatistics Statistics() const;

    // ---- Scene references ---------------------------------------------------
    engine::Ref<engine::Text> DailyHighScoreUIText;
    engine::Ref<DayManager> dayManager;
    engine::Ref<StreakTracker> StreakTrackerChecker;
    engine::Ref<DeathCounter> deathCounter;

    /// True once the start-up load has finished; other components poll it.
    bool IsInitialized() const { return isInitialized_; }
    /// "totalCollectedScore" was read (or found absent), so a new total built
    /// on TotalCollectedScore keeps the stored experience.
    bool IsTotalCollectedScoreLoaded() const { return totalCollectedScoreLoaded_; }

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

    // ---- Jumps, experience, high scores --------------------------------------
    /// One more jump; memory only.
    void IncreaseJumpsAmount() { ++jumpsTaken_; }
    /// Books the jumps taken since the last save, added to "JumpsTaken" when
    /// the booking is sent. Never raises.
    engine::Task<void> SaveJumpsIntoCloud();

    /// The guards and totals the saves work from, the wallet's and the
    /// hub's; it outlives both, so the saves below can be made after the
    /// scene has gone.
    std::shared_ptr<ProfileSaveState> SaveState() { GetWallet(); return saves_; }
    /// SaveJumpsIntoCloud of the hub that `state` belongs to, with its count
    /// when it went if it is gone.
    static engine::Task<void> SaveJumpsIntoCloud(std::shared_ptr<ProfileSaveState> state);
    /// The booking of what the jump count gained since it was last booked
    /// (none when it did not change); from now on it counts as booked. For a
    /// caller that books it together with its own bookings, in one write.
    static std::unique_ptr<Booking> TakeJumpsChange(ProfileSaveState& state);
    /// Level, threshold and menu bar from an experience total.
    void UpdatePlayerLevelAndProgress(int score);
    /// "Rank: " and the level on the menu's level label.
    void UpdatePlayerLevelUI();
    /// Starts the death screen's experience count-up unless one is running;
    /// each level it reaches raises the level.
    void UpdateLevelProgressBarDeathScreen(int totalScore, int sessionScore);
    void UpdateDailyHighScoreUI();
    /// DailyHighScore from "DailyHighScore" when "DailyHighScoreDate" is the
    /// game-open date, else 0.
    engine::Task<void> LoadDailyHighScore();
    /// "totalCollectedScore" (0 when absent or unreadable).
    engine::Task<int> FetchTotalCollectedScore();
    /// Fills the statistics panel from Statistics().
    void UpdateStatisticTexts();

    // ---- Owned items ------------------------------------------------------------
    /// Rebuilds the owned lists and decoration counts from the economy
    /// inventory; on an error they stay as they were.
    engine::Task<void> FetchPlayerOwnedInventory();
    /// Grants one skin through the economy item `skinIdName` unless it is owned
    /// already: booked, once per `requestId`. Errors are logged and
    /// swallowed, so callers always go on.
    engine::Task<void> GiveSkinIfNotOwned(int skinId, std::string skinIdName, std::string requestId = {});

    // ---- The grids ---------------------------------------------------------------
    /// Rebuilds the wardrobe's grids and icons and the decoration bar from what is owned.
    void RefreshInventoryGrids();

    /// The scene's cosmetics and decorations as the run report shows them; none without a hub.
    static std::optional<CosmeticsReportValues> ReadCosmeticsReportValues();

    void Awake() override;

    /// The scene's hub as the run report shows it; none without a hub.
    static std::optional<ProfileReportValues> ReadReportValues();

    void Start() override;
    void OnDestroy() override;

protected:
    // Set by the start-up load once it has finished.
    bool isInitialized_ = false;

private:
    /// The component T on the hub's object, looked up on first use and added
    /// when the object has none.
    template <typename T>
    T& Beside(engine::Ref<T>& slot) const {
        if (!slot) {
            slot = gameObject()->GetComponent<T>();
            if (!slot) slot = gameObject()->AddComponent<T>();
        }
        return *slot.Get();
    }
    engine::Task<void> StartUp();
    engine::Task<void> LoadProfile();
    engine::Task<void> LoadTop3Days();
    /// One saved key read with retries: its text, or nothing (absent, failed,
    /// or no store in the scene); `failed` tells a failed read.
    engine::Task<std::optional<std::string>> LoadKey(std::string key, bool* failed = nullptr);
    engine::Task<void> LoadEquippedIds();
    engine::Task<void> LoadJumps();
    engine::Routine HideLoadingScreenOnceSpawned();

    // The wallet, looked up on first use, and its saves.
    mutable engine::Ref<Wallet> wallet_;
    mutable std::shared_ptr<ProfileSaveState> saves_;
    mutable engine::Ref<DecorationStock> decorations_;
    mutable bool decorationsLookedUp_ = false;
    mutable engine::Ref<CosmeticsOwnership> cosmetics_;
    mutable bool cosmeticsLookedUp_ = false;
    mutable engine::Ref<CosmeticsDresser> dresser_;
    mutable engine::Ref<WardrobePanel> wardrobe_;
    mutable engine::Ref<UnlockOrEquipPanel> unlockPanel_;
    mutable engine::Ref<LevelDisplay> levelDisplay_;
    mutable engine::Ref<StatisticsPanel> statisticsPanel_;
    bool totalCollectedScoreLoaded_ = false;

    int jumpsTaken_ = 0;
    int totalCollectedScore_ = 0;
    int playerLevel_ = 0;
    int nextLevelThreshold_ = 50;
    int alltimeHighScore_ = 0;
    int dailyHighScore_ = 0;
    int top3Scores_ = 0;
    /// From the device key "TotalTraveledDistance".
    float totalDistance_ = 0.0f;
    int longestStreak_ = 0;
    /// Deaths counted on this device.
    int totalDeaths_ = 0;
};

} // namespace game
