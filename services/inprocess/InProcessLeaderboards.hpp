/*
 * Declares the leaderboard service that reaches a backend in this process as the player held in a
 * shared session. Its methods return tasks, and each call is bound to whoever is signed in when it
 * is made.
 */
#pragma once
// Leaderboards through the in-process backend.

#include "services/inprocess/InProcessSession.hpp"
#include "services/inprocess/InProcessTransport.hpp"
#include "services/leaderboards/LeaderboardsService.hpp"

namespace services {

class InProcessLeaderboards : public LeaderboardsService {
public:
    InProcessLeaderboards(InProcessTransport transport, std::shared_ptr<InProcessSession> session);

    // A caller that repeats a submission should pass the same requestId; an omitted one goes
    // through RequestIdOrNew.
    engine::Task<LeaderboardEntry> AddPlayerScore(std::string leaderboardId, double score,
                                                  RequestId requestId = {}) override;
    engine::Task<LeaderboardEntry> GetPlayerScore(std::string leaderboardId) override;
    engine::Task<LeaderboardEntry> GetPlayerScoreInPeriod(std::string leaderboardId,
                                                          std::chrono::sys_time<std::chrono::milliseconds> periodAt) override;
    engine::Task<LeaderboardScoresPage> GetScores(std::string leaderboardId, int offset, int limit) override;
    engine::Task<std::vector<LeaderboardEntry>> GetPlayerRange(std::string leaderboardId, int rangeLimit) override;

private:
    InProcessTransport transport_;
    // Shared because calls in flight hold it too, and may outlast this object.
    std::shared_ptr<InProcessSession> session_;
};

} // namespace services
