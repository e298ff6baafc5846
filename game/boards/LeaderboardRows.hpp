#pragma once
// What a list row shows besides the entry itself: the reward badge of the
// first five places, which pay that reward for a past day, and where the list
// scrolls to bring the player's own row into view.

#include <optional>

namespace game {

class LeaderboardRows {
public:
    /// Height of one row in the lists, in canvas units.
    static constexpr float kRowHeight = 130.0f;

    enum class Icon { Ruby, Coin };
    enum class PlaceColor { First, Second, Third, Podium };
    struct Badge {
        Icon icon = Icon::Coin;
        const char* amount = "";
        PlaceColor color = PlaceColor::Podium;
    };
    /// The badge of a rank (0 is first place); none from rank 5 on.
    static std::optional<Badge> BadgeOf(int rank);

    /// The scroll view's vertical position (1 top, 0 bottom) that shows the
    /// row at `ownRow` (0-based) of `rows`; the top when the player has no row.
    static float ScrollPositionOf(std::optional<int> ownRow, int rows);
};

} // namespace game
