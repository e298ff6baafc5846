/*
 * Maps a rank to its reward badge and a row to a scroll position, from the arguments alone.
 */
#include "game/boards/LeaderboardRows.hpp"

#include <algorithm>

namespace game {

std::optional<LeaderboardRows::Badge> LeaderboardRows::BadgeOf(int rank) {
    switch (rank) {
    case 0: return Badge{Icon::Ruby, "200", PlaceColor::First};
    case 1: return Badge{Icon::Ruby, "125", PlaceColor::Second};
    case 2: return Badge{Icon::Coin, "500", PlaceColor::Third};
    case 3:
    case 4: return Badge{Icon::Coin, "250", PlaceColor::Podium};
    default: return std::nullopt;
    }
}

// The row height cancels out: row 5 of 20 gives 1 - 650/2600 = 0.75. The clamp keeps a row outside
// the list within 0 to 1.
float LeaderboardRows::ScrollPositionOf(std::optional<int> ownRow, int rows) {
    if (rows <= 0) return 1.0f;
    const double row = ownRow.value_or(0);
    const double position = 1.0 - (kRowHeight * row) / (kRowHeight * rows);
    return static_cast<float>(std::clamp(position, 0.0, 1.0));
}

} // namespace game
