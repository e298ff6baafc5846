#pragma once
// Records of the leaderboard service.

#include <optional>
#include <string>
#include <vector>

namespace services {

struct LeaderboardEntry {
    std::string PlayerId;
    /// "Name#1234"; absent when the player has no display name.
    std::optional<std::string> PlayerName;
    /// 0 for first place.
    int Rank = 0;
    double Score = 0;
};

struct LeaderboardScoresPage {
    int Offset = 0;
    int Limit = 0;
    /// Entries on the whole board.
    int Total = 0;
    std::vector<LeaderboardEntry> Results;
};

} // namespace services
