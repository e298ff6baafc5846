/*
 * Sends scores and ranking queries to the server and turns its entries into the service's type.
 * Every entry, whether alone, in a page or in a range, passes through the same Convert, so a
 * change to the entry's fields is made in one place. Nothing is ranked or sorted here: ranks and
 * order are the server's.
 */
#include "services/http/HttpLeaderboards.hpp"

#include "protocol/IsoTime.hpp"

namespace services {
namespace {

constexpr auto Area = protocol::ServiceArea::Leaderboards;
using Json = nlohmann::json;
using W = protocol::WireFormat;

// The cast is written out because braces refuse a narrowing conversion from a wider integer.
LeaderboardEntry Convert(const protocol::LeaderboardEntry& e) {
    return LeaderboardEntry{e.playerId, e.playerName, int(e.rank), e.score};
}

LeaderboardEntry DecodeEntry(const Json& j) { return Convert(W::EntryFrom(j)); }

} // namespace

engine::Task<LeaderboardEntry> HttpLeaderboards::AddPlayerScore(std::string leaderboardId, double score,
                                                                RequestId requestId) {
    return transport_.Call<LeaderboardEntry>(
        Area, "Leaderboards.AddPlayerScore", "/v1/leaderboards/add-player-score",
        Json{{"board", std::move(leaderboardId)}, {"score", score}, {"requestId", RequestIdOrNew(requestId)}}, session_,
        DecodeEntry);
}

engine::Task<LeaderboardEntry> HttpLeaderboards::GetPlayerScore(std::string leaderboardId) {
    return transport_.Call<LeaderboardEntry>(Area, "Leaderboards.GetPlayerScore", "/v1/leaderboards/get-player-score",
                                             Json{{"board", std::move(leaderboardId)}}, session_, DecodeEntry);
}

engine::Task<LeaderboardEntry> HttpLeaderboards::GetPlayerScoreInPeriod(
    std::string leaderboardId, std::chrono::sys_time<std::chrono::milliseconds> periodAt) {
    // Posts to the same path as GetPlayerScore; the added "periodAt" text is what sets the request
    // apart. The operation name differs, so the two calls can still be told apart by it.
    return transport_.Call<LeaderboardEntry>(
        Area, "Leaderboards.GetPlayerScoreInPeriod", "/v1/leaderboards/get-player-score",
        Json{{"board", std::move(leaderboardId)}, {"periodAt", protocol::IsoTime::Format(periodAt)}}, session_, DecodeEntry);
}

engine::Task<LeaderboardScoresPage> HttpLeaderboards::GetScores(std::string leaderboardId, int offset, int limit) {
    return transport_.Call<LeaderboardScoresPage>(
        Area, "Leaderboards.GetScores", "/v1/leaderboards/get-scores",
        Json{{"board", std::move(leaderboardId)}, {"offset", offset}, {"limit", limit}}, session_, [](const Json& j) {
            protocol::LeaderboardPage page = W::PageFrom(j);
            // Offset, limit and total are read from the answer, not copied from the arguments, so
            // the page describes what the server returned even if that differs from what was
            // asked.
            LeaderboardScoresPage out{int(page.offset), int(page.limit), int(page.total), {}};
            for (const auto& e : page.results) out.Results.push_back(Convert(e));
            return out;
        });
}

engine::Task<std::vector<LeaderboardEntry>> HttpLeaderboards::GetPlayerRange(std::string leaderboardId,
                                                                            int rangeLimit) {
    return transport_.Call<std::vector<LeaderboardEntry>>(
        Area, "Leaderboards.GetPlayerRange", "/v1/leaderboards/get-player-range",
        Json{{"board", std::move(leaderboardId)}, {"rangeLimit", rangeLimit}}, session_, [](const Json& j) {
            // Unlike GetScores, this yields a bare list with no offset or total; no entries give
            // an empty vector.
            std::vector<LeaderboardEntry> out;
            for (const auto& e : W::EntriesFrom(j)) out.push_back(Convert(e));
            return out;
        });
}

} // namespace services
