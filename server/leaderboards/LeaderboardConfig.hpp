#pragma once
// The boards the backend serves, read from a JSON file in content/:
//   {"leaderboards": [{"id": "monday_leaderboard_buckets",
//                      "reset": {"every": "week", "weekday": "Monday", "timeUtc": "00:00"}},
//                     {"id": "Debug", "reset": {"every": "never"}}]}
// Every board keeps each player's highest score.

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
    /// Throws std::runtime_error naming the file and the fault.
    static LeaderboardConfig Load(const std::filesystem::path& file);
    static LeaderboardConfig Parse(std::string_view json, const std::string& sourceName);

    const std::vector<LeaderboardDefinition>& Boards() const { return boards_; }
    const LeaderboardDefinition* Find(std::string_view id) const;

private:
    std::vector<LeaderboardDefinition> boards_;
};

} // namespace server
