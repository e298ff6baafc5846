#pragma once
// The boards the backend serves, read from a JSON file in content/:
//   {"leaderboards": [{"id": "monday_leaderboard_buckets",
//                      "reset": {"every": "week", "weekday": "Monday", "timeUtc": "00:00"}},
//                     {"id": "Debug", "reset": {"every": "never"}}]}
// Every board keeps each player's highest score. "maxScore" (optional, at the
// top) bounds the scores a post may bring: the most a run can reach.

#include "server/leaderboards/ResetSchedule.hpp"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct LeaderboardDefinition {
    std::string id;
    ResetSchedule reset;
};

class LeaderboardConfig {
public:
    /// The game counts a run's score in a signed 32-bit number: no run scores more.
    static constexpr double DefaultMaxScore = 2147483647.0;

    /// Throws std::runtime_error naming the file and the fault.
    static LeaderboardConfig Load(const std::filesystem::path& file);
    static LeaderboardConfig Parse(std::string_view json, const std::string& sourceName);

    const std::vector<LeaderboardDefinition>& Boards() const { return boards_; }
    const LeaderboardDefinition* Find(std::string_view id) const;
    /// A post's score lies from 0 to this.
    double MaxScore() const { return maxScore_; }

private:
    std::vector<LeaderboardDefinition> boards_;
    double maxScore_ = DefaultMaxScore;
};

} // namespace server
