/*
 * Gathers the player's counts for the statistics panel and the missions. Jumps, best score, coins
 * and owned cosmetics are read from their components at each call of Statistics, while deaths,
 * distance, streak and top three days are copies kept here until their loader runs again. Both
 * loaders end by showing the full set, so they may run in either order, and a count not loaded yet
 * shows as 0.
 */
#include "game/profile/ProfileStatistics.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/daily/StreakTracker.hpp"
#include "game/profile/ComponentBeside.hpp"
#include "game/profile/DeathCounter.hpp"
#include "game/profile/Top3Days.hpp"

namespace game {

PlayerStatistics ProfileStatistics::Statistics() const {
    PlayerStatistics s;
    s.jumps = ComponentBeside(*this, jumps_).JumpsTaken();
    s.deaths = totalDeaths_;
    s.alltimeHighScore = ComponentBeside(*this, best_).AlltimeHighScore();
    s.distance = totalDistance_;
    s.longestStreak = longestStreak_;
    s.daysInTop3 = top3Scores_;
    s.coins = ComponentBeside(*this, wallet_).Coins();
    const CosmeticsOwnership& cosmetics = ComponentBeside(*this, cosmetics_);
    s.ownedSkins = static_cast<int>(cosmetics.Owned(CosmeticKind::Skin).size());
    s.ownedCostumes = static_cast<int>(cosmetics.Owned(CosmeticKind::Costume).size());
    s.ownedTrails = static_cast<int>(cosmetics.Owned(CosmeticKind::Trail).size());
    return s;
}

engine::Task<void> ProfileStatistics::LoadTop3Days() {
    // The process's boards: a reloaded scene's copy of them is already on its way out.
    Top3Days* boards = engine::FindObjectOfType<Top3Days>(true);
    if (!boards) co_return;
    // The reference is taken before the wait because this object may be destroyed during it; no
    // member may be touched afterwards until the reference has been checked.
    engine::Ref<ProfileStatistics> self = this;
    const int count = co_await boards->GetDaysInTop3Async();
    // The profile of a reloaded scene is gone; its successor counts again.
    if (!self) co_return;
    top3Scores_ = count;
    UpdateStatisticTexts();
}

void ProfileStatistics::ReadDeviceCounters() {
    totalDistance_ = engine::PlayerPrefs::GetFloat("TotalTraveledDistance", 0.0f);
    // Without a tracker or a counter the last known value stays, whereas a missing distance key
    // reads as 0.
    if (StreakTracker* streak = StreakTrackerChecker.Get()) longestStreak_ = streak->LongestStreak;
    if (DeathCounter* deaths = deathCounter.Get()) totalDeaths_ = deaths->GetDeathCount();
    UpdateStatisticTexts();
}

void ProfileStatistics::UpdateStatisticTexts() { ComponentBeside(*this, panel_).Show(Statistics()); }

} // namespace game

DAYLILY_COMPONENT(game::ProfileStatistics) {
    using P = game::ProfileStatistics;
    d.Field("StreakTrackerChecker", &P::StreakTrackerChecker);
    d.Field("deathCounter", &P::deathCounter);
}
