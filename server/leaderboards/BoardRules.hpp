#pragma once
// What every board checks and works out, wherever its ranks are kept: the
// board asked for, the bounds of a score, of a page and of a range, and the
// period that holds a time. Failures are the leaderboards' own BackendErrors.

#include "server/leaderboards/LeaderboardConfig.hpp"
#include "server/leaderboards/LeaderboardTypes.hpp"
#include "server/time/ServerClock.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace server {

class BoardRules {
public:
    static constexpr std::int64_t MaxLimit = 1000;
    static constexpr std::int64_t MaxRangeLimit = 1000;

    BoardRules(const ServerClock& clock, LeaderboardConfig config) : clock_(clock), config_(std::move(config)) {}

    const LeaderboardConfig& Config() const { return config_; }
    const ServerClock& Clock() const { return clock_; }
    /// NotFound when no board has the name.
    const LeaderboardDefinition& Board(const std::string& board) const;
    /// Validation unless the score is a number from 0 to the boards' most.
    void CheckScore(double score) const;
    static void CheckPage(std::int64_t offset, std::int64_t limit);
    static void CheckRange(std::int64_t rangeLimit);
    /// The start of the period that holds `at` (now when absent), which names
    /// the period; Validation unless it lies within the years 1 to 9999.
    std::int64_t PeriodId(const LeaderboardDefinition& def, std::optional<TimePoint> at) const;
    LeaderboardPeriod Period(const std::string& board, std::optional<TimePoint> periodAt) const;
    /// Whether the period is the board's current one.
    bool IsCurrent(const LeaderboardDefinition& def, std::int64_t period) const;

private:
    static void CheckPeriodTime(const LeaderboardDefinition& def, TimePoint at);

    const ServerClock& clock_;
    LeaderboardConfig config_;
};

} // namespace server
