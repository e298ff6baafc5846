/*
 * Reads the saved best scores into two fields and shows the daily one on a label. Neither load
 * touches the label, so UpdateDailyHighScoreUI has to run after LoadDailyHighScore for the menu to
 * show the new value.
 */
#include "game/profile/DailyBest.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/daily/DayManager.hpp"
#include "game/profile/SavedKeyReader.hpp"
#include "game/profile/SavedNumber.hpp"

#include <optional>
#include <string>

namespace game {

using engine::Log;

engine::Task<void> DailyBest::LoadAlltimeHighScore() {
    if (std::optional<std::string> best = co_await SavedKeyReader::Load("OverallHighScore")) {
        if (std::optional<int> value = SavedNumber::ParseInt(*best)) alltimeHighScore_ = *value;
    }
}

engine::Task<void> DailyBest::LoadDailyHighScore() {
    std::optional<std::string> savedDate = co_await SavedKeyReader::Load("DailyHighScoreDate");
    const std::string date = savedDate.value_or("");
    // The day tracker's game-open date as it stands now: empty until it is fetched.
    const std::string today = dayManager ? dayManager->dateWhenGameOpened : std::string();
    Log::Info("{0} VS {1}", date, today);
    // An absent date reads as an empty string, which would equal a today that is not fetched yet;
    // testing savedDate itself keeps those two from matching.
    if (savedDate && date == today) {
        std::optional<std::string> value = co_await SavedKeyReader::Load("DailyHighScore");
        std::optional<int> best = value ? SavedNumber::ParseInt(*value) : std::nullopt;
        // With a matching date but no readable score the field keeps its value; a date that does
        // not match sets it to 0.
        if (!best) {
            Log::Warning("DAILY HIGH SCORE NULL");
        } else {
            dailyHighScore_ = *best;
        }
    } else {
        dailyHighScore_ = 0;
    }
}

void DailyBest::UpdateDailyHighScoreUI() {
    if (engine::Text* label = DailyHighScoreUIText.Get()) label->text = std::to_string(dailyHighScore_);
}

} // namespace game

DAYLILY_COMPONENT(game::DailyBest) {
    using D = game::DailyBest;
    d.Field("DailyHighScoreUIText", &D::DailyHighScoreUIText);
    d.Field("dayManager", &D::dayManager);
}
