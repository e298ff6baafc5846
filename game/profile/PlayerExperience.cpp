/*
 * Loads the stored experience total, derives the level and its range from the level table and
 * passes them to the level display. The level otherwise moves only during the death screen's
 * count-up, one step per callback, which leaves the total and the next threshold as they were.
 */
#include "game/profile/PlayerExperience.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/profile/ComponentBeside.hpp"
#include "game/profile/PlayerLevelTable.hpp"
#include "game/profile/SavedKeyReader.hpp"
#include "game/profile/SavedNumber.hpp"

#include <optional>
#include <string>

namespace game {

LevelDisplay& PlayerExperience::Display() const { return ComponentBeside(*this, display_); }

engine::Task<void> PlayerExperience::LoadTotalCollectedScore() {
    bool failed = false;
    std::optional<std::string> saved = co_await SavedKeyReader::Load("totalCollectedScore", &failed);
    // A failed read and an absent key both leave the total at 0; this flag is what tells them
    // apart.
    totalCollectedScoreLoaded_ = !failed;
    totalCollectedScore_ = saved ? SavedNumber::ParseInt(*saved).value_or(0) : 0;
    UpdatePlayerLevelAndProgress(totalCollectedScore_);
}

// A score of 60 gives level 2 with the range 50 to 100. The score itself is not stored here.
void PlayerExperience::UpdatePlayerLevelAndProgress(int score) {
    playerLevel_ = PlayerLevelTable::LevelForExperience(score);
    LevelThresholds thresholds = PlayerLevelTable::ThresholdsForLevel(playerLevel_);
    nextLevelThreshold_ = thresholds.next;
    engine::Log::Info("SCORE {0}, Level: {1}, Thresholds: {2} - {3}", score, playerLevel_, thresholds.previous,
                      thresholds.next);
    Display().ShowProgress(score, thresholds.previous, thresholds.next);
}

void PlayerExperience::UpdatePlayerLevelUI() { Display().ShowLevel(playerLevel_); }

void PlayerExperience::UpdateLevelProgressBarDeathScreen(int totalScore, int sessionScore) {
    // The count-up raises the level with each threshold it passes, as the new total will.
    engine::Ref<PlayerExperience> self(this);
    // The callback can outlive this component, so it goes through the reference and does nothing
    // once the component is gone.
    Display().CountUpDeathScreen(playerLevel_, totalScore, sessionScore, [self] {
        if (PlayerExperience* experience = self.Get()) ++experience->playerLevel_;
    });
}

} // namespace game

DAYLILY_COMPONENT(game::PlayerExperience) {}
