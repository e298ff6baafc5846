/*
 * Formats the counts it is handed into two text columns, skipping a column whose label is not set.
 */
#include "game/profile/StatisticsPanel.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"

namespace game {

void StatisticsPanel::Show(const PlayerStatistics& s) {
    if (engine::Text* left = StatsWindowLeftTexts.Get()) {
        // The number shown as wins is the count of days in the top three.
        left->text = fmt::format("Wins (Top-3 in Leaderboards): {0} \nAll-Time Highscore: {1} \nLongest streak (days): {2} "
                                 "\nDistance traveled: {3}m",
                                 s.daysInTop3, s.alltimeHighScore, s.longestStreak, s.distance);
    }
    if (engine::Text* right = StatsWindowRightTexts.Get()) {
        // An ownedCostumes of 4 shows as 3: the "None" entry is taken off here, not in the
        // statistics themselves.
        right->text = fmt::format("Total jumps: {0} \nTotal Deaths: {1} \nOwned frogs: {2} \nOwned costumes: {3}", s.jumps,
                                  s.deaths, s.ownedSkins, s.ownedCostumes - 1);
    }
}

} // namespace game

DAYLILY_COMPONENT(game::StatisticsPanel) {
    using S = game::StatisticsPanel;
    d.Field("StatsWindowLeftTexts", &S::StatsWindowLeftTexts);
    d.Field("StatsWindowRightTexts", &S::StatsWindowRightTexts);
}
