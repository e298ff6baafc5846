/*
 * Declares score submission and ranking queries against the server, holding only the transport and
 * the shared session. No board is remembered between calls: each one names its board.
 */
#pragma once
// Leaderboards through daylilyd.

#include "services/http/HttpSession.hpp"
#include "services/http/HttpTransport.hpp"
#include "services/leaderboards/LeaderboardsService.hpp"

namespace services {

class HttpLeaderboards : public LeaderboardsService {
public:
    // Both are taken by value and moved into place, so the session stays shared with whoever else
    // holds it and lives at least as long as this object.
    HttpLeaderboards(HttpTransport transport, std::shared_ptr<HttpSession> session)
        : transport_(std::move(transport)), session_(std::move(session)) {}

    engine::Task<LeaderboardEntry> AddPlayerScore(std::string leaderboardId, double score,
                                                  RequestId requestId = {}) override;
    engine::Task<LeaderboardEntry> GetPlayerScore(std::string leaderboardId) override;
    // The time is a point in milliseconds on the system clock, not a period's number or length.
    engine::Task<LeaderboardEntry> GetPlayerScoreInPeriod(std::string leaderboardId,
                                                          std::chrono::sys_time<std::chrono::milliseconds> periodAt) override;
    engine::Task<LeaderboardScoresPage> GetScores(std::string leaderboardId, int offset, int limit) override;
    engine::Task<std::vector<LeaderboardEntry>> GetPlayerRange(std::string leaderboardId, int rangeLimit) override;

private:
    HttpTransport transport_;
    std::shared_ptr<HttpSession> session_;
};

} // namespace services
