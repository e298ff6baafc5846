#pragma once
// The player's best run scores, beside the profile hub on its object: the
// best of all time (cloud key "OverallHighScore") and the best of the current
// server day ("DailyHighScore", kept with the day it was made on,
// "DailyHighScoreDate"), which the menu shows.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Text.hpp"

namespace game {

class DayManager;

class DailyBest : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    // ---- Scene references ---------------------------------------------------
    engine::Ref<engine::Text> DailyHighScoreUIText;
    engine::Ref<DayManager> dayManager;

    /// Best run score ever; cloud key "OverallHighScore".
    int AlltimeHighScore() const { return alltimeHighScore_; }
    /// Best run score of the current server day, else 0.
    int DailyHighScore() const { return dailyHighScore_; }

    /// AlltimeHighScore from "OverallHighScore"; it stays as it is when the
    /// key is absent or unreadable.
    engine::Task<void> LoadAlltimeHighScore();
    /// DailyHighScore from "DailyHighScore" when "DailyHighScoreDate" is the
    /// game-open date, else 0.
    engine::Task<void> LoadDailyHighScore();
    /// The daily best on the menu's label.
    void UpdateDailyHighScoreUI();

private:
    int alltimeHighScore_ = 0;
    int dailyHighScore_ = 0;
};

} // namespace game
