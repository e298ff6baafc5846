#pragma once
// The player's profile hub: one per scene, rebuilt with every reload. At
// scene start it shows the loading screen, waits for the sign-in gate and
// loads the profile (owned items, equipped ids, jumps, high scores, balances,
// experience and level, statistics), then raises IsInitialized and lifts the
// loading screen once the first level segments are in place. Nothing here is
// static: other components hold a scene reference or look the hub up.
//
// Coins and rubies live in the economy service; the hub keeps a local total of
// each, and every save sends the whole total, which replaces the stored
// balance. So a total is never saved before its balance was loaded: a save
// waits while the load runs and is refused when the load failed (its error
// reaches the caller). What the local total gained beyond the balance last
// loaded or saved (coins of a run, a reward while the load is on its way) is
// added to the balance that arrives. The jump count is guarded the same way.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/backend/StoredTotalGuard.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

class DayManager;
class DeathCounter;
class StreakTracker;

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

    /// Ids the saved equipped cosmetics may take: the sizes of the skin,
    /// costume and trail tables (ids start at 1).
    static constexpr int SkinCount = 32;
    static constexpr int CostumeCount = 12;
    static constexpr int TrailCount = 9;

    // ---- Profile state ------------------------------------------------------
    /// Local coin total (the economy's "COIN" balance once loaded).
    std::int64_t OwnedCoins = 0;
    /// Local ruby total (the economy's "RUBY" balance once loaded).
    std::int64_t OwnedRubies = 0;
    /// Launches of the frog ever; cloud key "JumpsTaken".
    int JumpsTaken = 0;
    /// Experience: the sum of all run scores; cloud key "totalCollectedScore".
    int TotalCollectedScore = 0;
    /// 1 to 50, from TotalCollectedScore once loaded.
    int PlayerLevel = 0;
    /// The experience at which the next level begins (level 50's own at the top).
    int nextLevelThreshold = 50;
    /// Best run score ever; cloud key "OverallHighScore".
    int AlltimeHighScore = 0;
    /// Best run score of the current server day, else 0.
    int DailyHighScore = 0;
    /// Days finished in a daily top three.
    int Top3Scores = 0;
    /// From the device key "TotalTraveledDistance".
    float totalDistance = 0.0f;
    int longestStreak = 0;
    /// Deaths counted on this device.
    int TotalDeaths = 0;

    /// Owned cosmetics ids, one entry per economy instance; 1 is always there after start-up.
    std::vector<int> OwnedSkins;
    std::vector<int> OwnedCostumes;
    std::vector<int> OwnedTrails;
    /// Decoration id to owned copies.
    std::map<int, int> OwnedDecorations;
    /// Equipped ids; 0 while nothing is saved.
    int EquippedSkin = 0;
    int EquippedCostume = 0;
    int EquippedTrail = 0;

    // ---- Scene references ---------------------------------------------------
    engine::Ref<engine::Slider> LevelProgressBar;
    engine::Ref<engine::Slider> LevelProgressBarDeathScreen;
    engine::Ref<engine::Text> CoinsUIText;
    engine::Ref<engine::Text> CoinsInGameUIText;
    engine::Ref<engine::Text> CoinsInStoreUIText;
    engine::Ref<engine::Text> RubiesUIText;
    engine::Ref<engine::Text> RubiesInStoreUIText;
    engine::Ref<engine::Text> PlayerLevelUIText;
    engine::Ref<engine::Text> PlayerLevelUIDeathScreenText;
    engine::Ref<engine::Text> XPTextDeathScreen;
    engine::Ref<engine::Text> DailyHighScoreUIText;
    engine::Ref<engine::Text> StatsWindowLeftTexts;
    engine::Ref<engine::Text> StatsWindowRightTexts;
    engine::Ref<DayManager> dayManager;
    engine::Ref<StreakTracker> StreakTrackerChecker;
    engine::Ref<DeathCounter> deathCounter;

    /// True once the start-up load has finished; other components poll it.
    bool IsInitialized() const { return isInitialized_; }
    /// Both balances have been loaded from the economy service in this scene.
    bool BalancesLoaded() const { return coinGuard_.IsLoaded() && rubyGuard_.IsLoaded(); }
    /// "totalCollectedScore" was read (or found absent), so a new total built
    /// on TotalCollectedScore keeps the stored experience.
    bool IsTotalCollectedScoreLoaded() const { return totalCollectedScoreLoaded_; }

    // ---- Currencies ---------------------------------------------------------
    /// Adds to the local coin total only: no label refresh, no save.
    void AddCoins(int amount) { OwnedCoins += amount; }
    /// Adds to the local ruby total only.
    void AddRubies(int amount) { OwnedRubies += amount; }
    /// Adds, shows, then waits for the save; a failed save reaches the caller
    /// (the local total keeps the new value).
    engine::Task<void> AddCoinsReward(int amount);
    engine::Task<void> AddRubiesReward(int amount);
    /// Takes away (callers check the balance first), shows, waits for the save.
    engine::Task<void> RemoveCoins(int amount);
    engine::Task<void> RemoveRubies(int amount);
    /// Shows OwnedCoins on the three coin labels.
    void UpdateCoinsUI();
    /// Shows OwnedRubies on the two ruby labels.
    void UpdateRubiesUI();
    /// Sets the economy's "COIN" balance to OwnedCoins, once the balance has
    /// been loaded; fails when nobody is signed in, the load failed or the
    /// service refuses.
    virtual engine::Task<void> SaveCoinsIntoCloud();
    /// The same for "RUBY" and OwnedRubies.
    virtual engine::Task<void> SaveRubiesIntoCloud();
    /// Reloads both balances (three attempts) and shows them; not awaited.
    void GetCurrencyBalances();

    // ---- Jumps, experience, high scores --------------------------------------
    /// One more jump; memory only.
    void IncreaseJumpsAmount() { ++JumpsTaken; }
    /// Stores JumpsTaken under "JumpsTaken", once it has been loaded; after a
    /// failed load nothing is written. Never raises.
    engine::Task<void> SaveJumpsIntoCloud();
    /// Level, threshold and menu bar from an experience total.
    void UpdatePlayerLevelAndProgress(int score);
    /// "Rank: " and the level on the menu's level label.
    void UpdatePlayerLevelUI();
    void UpdateLevelProgressBar(int score, int previousThreshold, int nextThreshold);
    /// Starts the death screen's experience count-up unless one is running.
    void UpdateLevelProgressBarDeathScreen(int totalScore, int sessionScore);
    void UpdateDailyHighScoreUI();
    /// DailyHighScore from "DailyHighScore" when "DailyHighScoreDate" is the
    /// game-open date, else 0.
    engine::Task<void> LoadDailyHighScore();
    /// "totalCollectedScore" (0 when absent or unreadable).
    engine::Task<int> FetchTotalCollectedScore();
    /// Fills the statistics panel.
    void UpdateStatisticTexts();

    // ---- Owned items ------------------------------------------------------------
    /// Rebuilds the owned lists and decoration counts from the economy
    /// inventory; on an error they stay as they were.
    engine::Task<void> FetchPlayerOwnedInventory();
    /// Grants one skin through the economy item `skinIdName` unless it is owned
    /// already. Errors are logged and swallowed, so callers always go on.
    engine::Task<void> GiveSkinIfNotOwned(int skinId, std::string skinIdName);

    /// The scene's hub as the run report shows it; none without a hub.
    static std::optional<ProfileReportValues> ReadReportValues();

    void Start() override;

protected:
    // Set by the start-up load once it has finished.
    bool isInitialized_ = false;

private:
    engine::Task<void> StartUp();
    engine::Task<void> LoadProfile();
    engine::Task<void> LoadCurrencyBalances();
    engine::Task<void> SaveBalance(std::string currencyId, StoredTotalGuard& guard, std::int64_t InventoryManager::*total);
    /// One saved key read with retries: its text, or nothing (absent, failed,
    /// or no store in the scene); `failed` tells a failed read.
    engine::Task<std::optional<std::string>> LoadKey(std::string key, bool* failed = nullptr);
    engine::Task<void> LoadEquippedIds();
    engine::Task<void> LoadJumps();
    engine::Routine HideLoadingScreenOnceSpawned();
    engine::Routine DeathScreenCountUp(int totalScore, int sessionScore);
    void ShowDeathScreenExperience(int current, int previous, int next);

    StoredTotalGuard coinGuard_;
    StoredTotalGuard rubyGuard_;
    StoredTotalGuard jumpsGuard_;
    bool totalCollectedScoreLoaded_ = false;
    bool isUpdatingDeathScreenProgress = false;
};

} // namespace game
