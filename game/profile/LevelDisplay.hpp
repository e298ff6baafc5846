#pragma once
// The player's level as the screens show it, beside the profile hub on its
// object: the menu's rank label and experience bar, and the death screen's
// rank, experience text and bar, which count up the run's score one point a
// step. The level and the experience are the hub's; it tells this what to show.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

#include <functional>
#include <optional>
#include <string>

namespace game {

class LevelDisplay : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    // ---- Scene references ---------------------------------------------------
    engine::Ref<engine::Slider> LevelProgressBar;
    engine::Ref<engine::Slider> LevelProgressBarDeathScreen;
    engine::Ref<engine::Text> PlayerLevelUIText;
    engine::Ref<engine::Text> PlayerLevelUIDeathScreenText;
    engine::Ref<engine::Text> XPTextDeathScreen;

    /// "Rank: " and the level on the menu's level label.
    void ShowLevel(int level);
    /// The menu bar at `experience` between the level's thresholds (full when they are one).
    void ShowProgress(int experience, int previousThreshold, int nextThreshold);
    /// Starts the death screen's count-up from `level` and `totalScore` by
    /// `sessionScore` points unless one is running; `levelUp` is called at
    /// each level the count reaches.
    void CountUpDeathScreen(int level, int totalScore, int sessionScore, std::function<void()> levelUp);
    /// What the menu's level label shows; none without a label.
    std::optional<std::string> LevelText() const;

private:
    engine::Routine DeathScreenCountUp(int totalScore, int sessionScore, std::function<void()> levelUp);
    void ShowDeathScreenExperience(int current, int previous, int next);

    bool countingUp_ = false;
    /// The level the death screen shows while it counts.
    int shownLevel_ = 0;
};

} // namespace game
