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
// on the same object. The jump count is booked the way the wallet books a
// balance: the change since the last save goes into the booking queue.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/profile/Booking.hpp"
#include "game/cosmetics/CosmeticsCatalog.hpp"
#include "game/cosmetics/InventoryItem.hpp"
#include "game/cosmetics/PlayerSprite.hpp"
#include "game/cosmetics/PlayerTrail.hpp"
#include "game/profile/ProfileSaveState.hpp"
#include "game/profile/CosmeticsOwnership.hpp"
#include "game/profile/DecorationStock.hpp"
#include "game/profile/PlayerStatistics.hpp"
#include "game/profile/Wallet.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class CosmeticsWearer;
class DayManager;
class DeathCounter;
class StreakTracker;

/// The profile as the headless run report shows it.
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

/// The wardrobe as shown: open while one of its windows shows; the kind shown
/// ("skins", "costumes" or "trails"), none while closed.
struct WardrobeReportValues {
    bool open = false;
    std::optional<std::string> tab;
};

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
    static constexpr int SkinCount = CosmeticsCatalog::SkinCount;
    static constexpr int CostumeCount = CosmeticsCatalog::CostumeCount;
    static constexpr int TrailCount = CosmeticsCatalog::TrailCount;
    /// What the panel's unlock costs, for every item of every kind.
    static constexpr int UnlockPriceCoins = 10;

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

    /// The cosmetics tables by item id, built when the hub is created; icon
    /// n is element n - 1 of the kind's sprite array.
    std::map<int, InventoryItem> allFrogItems;
    std::map<int, InventoryItem> allCostumeItems;
    std::map<int, InventoryItem> allTrailItems;

    // ---- Scene references ---------------------------------------------------
    engine::Ref<engine::Slider> LevelProgressBar;
    engine::Ref<engine::Slider> LevelProgressBarDeathScreen;
    engine::Ref<engine::Text> PlayerLevelUIText;
    engine::Ref<engine::Text> PlayerLevelUIDeathScreenText;
    engine::Ref<engine::Text> XPTextDeathScreen;
    engine::Ref<engine::Text> DailyHighScoreUIText;
    engine::Ref<engine::Text> StatsWindowLeftTexts;
    engine::Ref<engine::Text> StatsWindowRightTexts;
    engine::Ref<DayManager> dayManager;
    engine::Ref<StreakTracker> StreakTrackerChecker;
    engine::Ref<DeathCounter> deathCounter;

    // Cosmetics (scene).
    /// The frog that wears the selection.
    engine::Ref<CosmeticsWearer> player;
    /// Icons of the table items, element n - 1 for item n.
    std::vector<std::shared_ptr<const engine::Sprite>> frogSprites;
    std::vector<std::shared_ptr<const engine::Sprite>> costumeSprites;
    std::vector<std::shared_ptr<const engine::Sprite>> trailSprites;
    /// What the frog wears, indexed by item id; index 0 is worn while nothing is saved.
    std::vector<std::shared_ptr<const PlayerSprite>> skins;
    std::vector<std::shared_ptr<const PlayerSprite>> costumes;
    std::vector<std::shared_ptr<const PlayerTrail>> trails;
    engine::Ref<engine::GameObject> frogWindow;
    engine::Ref<engine::GameObject> costumeWindow;
    engine::Ref<engine::GameObject> trailWindow;
    /// A grid button: a button with a child "Icon" that holds an image.
    engine::TemplateRef itemButtonPrefab;
    engine::Ref<engine::GameObject> frogGridParent;
    engine::Ref<engine::GameObject> costumeGridParent;
    engine::Ref<engine::GameObject> trailGridParent;
    engine::Ref<engine::Image> equippedFrogIcon;
    engine::Ref<engine::Image> equippedCostumeIcon;
    engine::Ref<engine::Image> equippedTrailIcon;
    engine::Ref<engine::Text> SelectedFrogNameText;
    engine::Ref<engine::Text> SelectedCostumeNameText;
    engine::Ref<engine::Text> SelectedTrailNameText;
    // The equip or unlock panel, per kind.
    engine::Ref<engine::GameObject> Skin_ItemNameAndEquipButtonHolder;
    engine::Ref<engine::Button> Skin_UnlockOrEquipButton;
    engine::Ref<engine::Text> Skin_UnlockOrEquipButtonText;
    engine::Ref<engine::GameObject> Costume_ItemNameAndEquipButtonHolder;
    engine::Ref<engine::Button> Costume_UnlockOrEquipButton;
    engine::Ref<engine::Text> Costume_UnlockOrEquipButtonText;
    engine::Ref<engine::GameObject> Trail_ItemNameAndEquipButtonHolder;
    engine::Ref<engine::Button> Trail_UnlockOrEquipButton;
    engine::Ref<engine::Text> Trail_UnlockOrEquipButtonText;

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
    /// already: booked, once per `requestId`. Errors are logged and
    /// swallowed, so callers always go on.
    engine::Task<void> GiveSkinIfNotOwned(int skinId, std::string skinIdName, std::string requestId = {});

    // ---- Cosmetics (InventoryManagerCosmetics.cpp) ----------------------------
    /// Rebuilds the three grids from the owned lists, the decoration bar and the equipped icons.
    void RefreshInventoryGrids();
    void UpdateEquippedUI();
    /// Dress the frog in the saved item (index 0 of the asset table while nothing is saved).
    void LoadSkinFromSave();
    void LoadCostumeFromSave();
    void LoadTrailFromSave();
    /// Set the equipped id and refresh the panel; the frog is not dressed.
    void EquipSkin(int id);
    void EquipCostume(int id);
    void EquipTrail(int id);
    /// Open the equip or unlock panel for an item.
    void HandleSkinButtonPress(int id);
    void HandleCostumeButtonPress(int id);
    void HandleTrailButtonPress(int id);
    /// Show that kind's window, hide the other two, clear its selected name.
    void ToggleFrogWindow();
    void ToggleCostumeWindow();
    void ToggleTrailWindow();
    /// A grid button's click: the frog tries the item on and it becomes the equipped one (not saved).
    void SelectSkin(int id);
    void SelectCostume(int id);
    void SelectTrail(int id);
    /// Starts SaveInventory without waiting.
    void ManualSave();
    /// The cosmetics' SaveEquipped, then logs; an error ends it and reaches the caller.
    engine::Task<void> SaveInventory();
    /// The panel's unlock of one item for UnlockPriceCoins coins (logged, never raises).
    engine::Task<void> UnlockItem(CosmeticKind kind, int id);

    /// The scene's cosmetics and decorations as the run report shows them; none without a hub.
    static std::optional<CosmeticsReportValues> ReadCosmeticsReportValues();
    static std::optional<WardrobeReportValues> ReadWardrobeReportValues();

    void Awake() override;

    /// The scene's hub as the run report shows it; none without a hub.
    static std::optional<ProfileReportValues> ReadReportValues();

    void Start() override;
    void OnDestroy() override;

protected:
    // Set by the start-up load once it has finished.
    bool isInitialized_ = false;

private:
    engine::Task<void> StartUp();
    engine::Task<void> LoadProfile();
    engine::Task<void> LoadTop3Days();
    /// One saved key read with retries: its text, or nothing (absent, failed,
    /// or no store in the scene); `failed` tells a failed read.
    engine::Task<std::optional<std::string>> LoadKey(std::string key, bool* failed = nullptr);
    engine::Task<void> LoadEquippedIds();
    engine::Task<void> LoadJumps();
    /// An unlock is on its way: a second one waits for its own click.
    bool unlockInProgress_ = false;
    engine::Routine HideLoadingScreenOnceSpawned();
    engine::Routine DeathScreenCountUp(int totalScore, int sessionScore);
    void ShowDeathScreenExperience(int current, int previous, int next);

    // The wallet, looked up on first use, and its saves.
    mutable engine::Ref<Wallet> wallet_;
    mutable std::shared_ptr<ProfileSaveState> saves_;
    mutable engine::Ref<DecorationStock> decorations_;
    mutable bool decorationsLookedUp_ = false;
    mutable engine::Ref<CosmeticsOwnership> cosmetics_;
    mutable bool cosmeticsLookedUp_ = false;
    bool totalCollectedScoreLoaded_ = false;
    bool isUpdatingDeathScreenProgress = false;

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
