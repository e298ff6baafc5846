#pragma once
// The player's experience and level, beside the profile hub on its object:
// the experience is the sum of all run scores (cloud key
// "totalCollectedScore"), the level (1 to 50) follows from it through the
// level table. The level's labels and bars (LevelDisplay) show them; the
// death screen's count-up raises the level through this as it passes each
// threshold.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "game/profile/LevelDisplay.hpp"

namespace game {

class PlayerExperience : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Experience: the sum of all run scores; cloud key "totalCollectedScore".
    int TotalCollectedScore() const { return totalCollectedScore_; }
    /// 1 to 50, from TotalCollectedScore once loaded; 0 before.
    int PlayerLevel() const { return playerLevel_; }
    /// The experience at which the next level begins (level 50's own at the top).
    int NextLevelThreshold() const { return nextLevelThreshold_; }
    /// "totalCollectedScore" was read (or found absent), so a new total built
    /// on TotalCollectedScore keeps the stored experience.
    bool IsTotalCollectedScoreLoaded() const { return totalCollectedScoreLoaded_; }

    /// Reads "totalCollectedScore" (0 when absent or unreadable) into the
    /// experience, and the level, threshold and menu bar follow it.
    engine::Task<void> LoadTotalCollectedScore();
    /// Level, threshold and menu bar from an experience total.
    void UpdatePlayerLevelAndProgress(int score);
    /// "Rank: " and the level on the menu's level label.
    void UpdatePlayerLevelUI();
    /// Starts the death screen's experience count-up unless one is running;
    /// each level it reaches raises the level.
    void UpdateLevelProgressBarDeathScreen(int totalScore, int sessionScore);

private:
    LevelDisplay& Display() const;

    mutable engine::Ref<LevelDisplay> display_;
    bool totalCollectedScoreLoaded_ = false;
    int totalCollectedScore_ = 0;
    int playerLevel_ = 0;
    int nextLevelThreshold_ = 50;
};

} // namespace game
