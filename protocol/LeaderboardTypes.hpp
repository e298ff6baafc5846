#pragma once
// Records of the leaderboard service, as the backend answers them and the wire carries them.

#include "protocol/TimeTypes.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace protocol {

struct LeaderboardEntry {
    std::string playerId;
    /// The player's display name ("Name#1234"), absent when none is set.
    std::optional<std::string> playerName;
    /// 0 for first place.
    std::int64_t rank = 0;
    double score = 0;
    /// When the standing score was posted.
    TimePoint updatedAt{};
};

struct LeaderboardPage {
    std::int64_t offset = 0;
    std::int64_t limit = 0;
    /// Entries in the whole period.
    std::int64_t total = 0;
    std::vector<LeaderboardEntry> results;
};

/// One period of a board: from a reset (inclusive) to the next.
struct LeaderboardPeriod {
    TimePoint start{};
    /// Absent for a board that never resets.
    std::optional<TimePoint> end;
};

} // namespace protocol
