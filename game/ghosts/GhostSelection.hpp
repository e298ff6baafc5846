#pragma once
// Whose ghosts to race: of a board's top entries, the `rangeLimit` nearest the
// target score (a stable order by distance, so entries at equal distance keep
// the board's order), less the player's own entry, which leaves its place
// empty. Each pick carries the name its ghost is shown with: the name without
// its "#digits" ending, or with it when an earlier pick has the same base name,
// so two players called alike can be told apart.

#include "services/leaderboards/LeaderboardTypes.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace game {

struct GhostPick {
    std::string playerId;
    std::string name;
};

class GhostSelection {
public:
    static constexpr const char* AnonymousName = "Anonymous";

    static std::vector<GhostPick> Choose(const std::vector<services::LeaderboardEntry>& entries, int targetScore,
                                         int rangeLimit, std::string_view ownPlayerId);

    struct NameParts {
        /// Trimmed of white space at both ends.
        std::string base;
        /// "#" and digits, or empty.
        std::string suffix;
    };
    /// Splits a board name at its ending of a number sign and digits.
    static NameParts SplitName(std::string_view name);
};

} // namespace game
