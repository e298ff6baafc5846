#pragma once
// The player's statistics, beside the profile hub on its object: the counts
// the statistics panel and the missions read, gathered from the profile's
// parts (jumps, best score, coins, owned cosmetics) and from what this device
// and the boards count (deaths, distance, longest streak, days in a daily top
// three). The hub has it read the device's and the boards' counts at start-up.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "game/profile/CosmeticsOwnership.hpp"
#include "game/profile/DailyBest.hpp"
#include "game/profile/JumpCount.hpp"
#include "game/profile/PlayerStatistics.hpp"
#include "game/profile/StatisticsPanel.hpp"
#include "game/profile/Wallet.hpp"

namespace game {

class DeathCounter;
class StreakTracker;

class ProfileStatistics : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    // ---- Scene references ---------------------------------------------------
    engine::Ref<StreakTracker> StreakTrackerChecker;
    engine::Ref<DeathCounter> deathCounter;

    /// Days finished in a daily top three.
    int Top3Scores() const { return top3Scores_; }
    /// The counts the statistics panel and the missions read, as they stand now.
    PlayerStatistics Statistics() const;

    /// The count of days in a top three from the boards (none in the scene:
    /// it stays as it is); the panel shows it.
    engine::Task<void> LoadTop3Days();
    /// The distance travelled, the longest streak and the deaths as this
    /// device counts them; the panel shows them.
    void ReadDeviceCounters();
    /// Fills the statistics panel from Statistics().
    void UpdateStatisticTexts();

private:
    mutable engine::Ref<JumpCount> jumps_;
    mutable engine::Ref<DailyBest> best_;
    mutable engine::Ref<Wallet> wallet_;
    mutable engine::Ref<CosmeticsOwnership> cosmetics_;
    mutable engine::Ref<StatisticsPanel> panel_;

    int top3Scores_ = 0;
    /// From the device key "TotalTraveledDistance".
    float totalDistance_ = 0.0f;
    int longestStreak_ = 0;
    /// Deaths counted on this device.
    int totalDeaths_ = 0;
};

} // namespace game
