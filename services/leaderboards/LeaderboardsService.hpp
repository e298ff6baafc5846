#pragma once
// Leaderboards: each board keeps every player's highest score in its current
// period (each weekday board starts an empty period weekly at 00:00 UTC of its
// own weekday, so a period holds exactly one day's map).
// Ranks count from 0; on equal scores the earlier post ranks higher.
// Failures: LeaderboardsException (EntryNotFound with "Leaderboard entry could
// not be found", ...) or RequestFailedException.

#include "engine/core/Task.hpp"
#include "services/core/RequestId.hpp"
#include "services/leaderboards/LeaderboardTypes.hpp"

#include <chrono>
#include <string>
#include <vector>

namespace services {

class LeaderboardsService {
public:
    virtual ~LeaderboardsService() = default;

    /// Posts the signed-in player's score; answers the player's entry (which
    /// keeps a higher score posted earlier).
    /// A repeat of `requestId` answers the first post's entry (see RequestId.hpp).
    virtual engine::Task<LeaderboardEntry> AddPlayerScore(std::string leaderboardId, double score,
                                                          RequestId requestId = {}) = 0;
    virtual engine::Task<LeaderboardEntry> GetPlayerScore(std::string leaderboardId) = 0;
    /// The player's entry in the period of the board that held `periodAt` (UTC),
    /// also a past one: a finished day is read from its own week, never from
    /// the one running now.
    virtual engine::Task<LeaderboardEntry> GetPlayerScoreInPeriod(std::string leaderboardId,
                                                                  std::chrono::sys_time<std::chrono::milliseconds> periodAt) = 0;
    /// Entries from rank `offset`, at most `limit` (1 to 1000).
    virtual engine::Task<LeaderboardScoresPage> GetScores(std::string leaderboardId, int offset, int limit) = 0;
    /// The player's entry with up to `rangeLimit` entries above and below it, in rank order.
    virtual engine::Task<std::vector<LeaderboardEntry>> GetPlayerRange(std::string leaderboardId,
                                                                       int rangeLimit) = 0;
};

} // namespace services
