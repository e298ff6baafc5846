/*
 * Maps a mission's name to a number read from the player's statistics, through a chain of exact,
 * case-sensitive comparisons, so a renamed mission yields no value until its line here changes
 * too.
 */
#include "game/missions/MissionProgress.hpp"

#include "game/profile/PlayerStatistics.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

std::optional<int> MissionProgress(std::string_view name, const PlayerStatistics& p) {
    if (name == "Fail 100 Times") return p.deaths;
    if (name == "Jump 1000 Times") return p.jumps;
    if (name == "Jump 10000 Times") return std::min(p.jumps, 10000);
    if (name == "Collect 500 Coins") return static_cast<int>(std::min<std::int64_t>(p.coins, 500));
    if (name == "Travel 1000 Meters") {
        const float d = std::trunc(p.distance);
        if (std::isnan(d)) return 0;
        // As a float the int maximum rounds up to 2147483648, so this strict test catches each
        // distance too large for the cast below, infinity included.
        if (!(d < static_cast<float>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
        return static_cast<int>(d);
    }
    // A yes-or-no value, not the score: 49 gives 0 and 50 gives 1.
    if (name == "Reach a Highscore of 50") return p.alltimeHighScore >= 50 ? 1 : 0;
    if (name == "Reach a Highscore of 100") return p.alltimeHighScore >= 100 ? 1 : 0;
    if (name == "Own 10 Frogs") return p.ownedSkins;
    if (name == "Own 10 Costumes") return p.ownedCostumes - 1;
    if (name == "Own 10 Trails") return p.ownedTrails - 1;
    if (name == "Get 10 Day Streak") return p.longestStreak;
    if (name == "Win 3 Times") return p.daysInTop3;
    return std::nullopt;
}

} // namespace game
