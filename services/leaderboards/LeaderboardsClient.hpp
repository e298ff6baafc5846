/*
 * Declares an implementation of LeaderboardsService that holds its own ServiceCaller, so code
 * written against the interface need not know how calls travel.
 */
#pragma once
// Leaderboards over any transport (see ServiceCaller).

#include "services/core/ServiceCaller.hpp"
#include "services/leaderboards/LeaderboardsService.hpp"

namespace services {

class LeaderboardsClient : public LeaderboardsService {
public:
    explicit LeaderboardsClient(ServiceCaller caller) : caller_(std::move(caller)) {}

    // The default for requestId is repeated from the interface because C++ picks default arguments
    // by the static type, so calls made directly on a client need their own.
    engine::Task<LeaderboardEntry> AddPlayerScore(std::string leaderboardId, double score,
                                                  RequestId requestId = {}) override;
    engine::Task<LeaderboardEntry> GetPlayerScore(std::string leaderboardId) override;
    engine::Task<LeaderboardEntry> GetPlayerScoreInPeriod(
        std::string leaderboardId, std::chrono::sys_time<std::chrono::milliseconds> periodAt) override;
    engine::Task<LeaderboardScoresPage> GetScores(std::string leaderboardId, int offset, int limit) override;
    engine::Task<std::vector<LeaderboardEntry>> GetPlayerRange(std::string leaderboardId, int rangeLimit) override;

private:
    ServiceCaller caller_;
};

} // namespace services
