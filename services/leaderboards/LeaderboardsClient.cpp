/*
 * Makes leaderboard calls by sending JSON requests through the shared caller. Each method pairs an
 * operation with a body and a function that reads the reply, and the caller returns the task. The
 * readers first parse JSON into protocol records, then convert those to the service's own types,
 * so callers never handle wire types.
 */
#include "services/leaderboards/LeaderboardsClient.hpp"

#include "protocol/IsoTime.hpp"

namespace services {
namespace {

namespace ops = protocol::operations;
using Json = nlohmann::json;
using protocol::WireFormat;

// Narrows the rank to int without shifting it, so 0 remains first place.
LeaderboardEntry Convert(const protocol::LeaderboardEntry& e) {
    return LeaderboardEntry{e.playerId, e.playerName, int(e.rank), e.score};
}

LeaderboardEntry Entry(const Json& j) { return Convert(WireFormat::EntryFrom(j)); }

// Offset, limit and total come from the reply. A page past the last entry could thus have no
// results and still report, say, a total of 40.
LeaderboardScoresPage Page(const Json& j) {
    protocol::LeaderboardPage page = WireFormat::PageFrom(j);
    LeaderboardScoresPage out{int(page.offset), int(page.limit), int(page.total), {}};
    for (const auto& e : page.results) out.Results.push_back(Convert(e));
    return out;
}

// Keeps the reply's order, and an empty list gives an empty vector.
std::vector<LeaderboardEntry> Entries(const Json& j) {
    std::vector<LeaderboardEntry> out;
    for (const auto& e : WireFormat::EntriesFrom(j)) out.push_back(Convert(e));
    return out;
}

} // namespace

engine::Task<LeaderboardEntry> LeaderboardsClient::AddPlayerScore(std::string leaderboardId, double score,
                                                                  RequestId requestId) {
    // The request id is put in the body before the call starts, so it belongs to the submission
    // and not to a single sending of that body.
    return caller_.Call<LeaderboardEntry>(
        ops::AddPlayerScore,
        Json{{"board", std::move(leaderboardId)}, {"score", score}, {"requestId", RequestIdOrNew(requestId)}}, Entry);
}

engine::Task<LeaderboardEntry> LeaderboardsClient::GetPlayerScore(std::string leaderboardId) {
    return caller_.Call<LeaderboardEntry>(ops::GetPlayerScore, Json{{"board", std::move(leaderboardId)}}, Entry);
}

engine::Task<LeaderboardEntry> LeaderboardsClient::GetPlayerScoreInPeriod(
    std::string leaderboardId, std::chrono::sys_time<std::chrono::milliseconds> periodAt) {
    // The instant travels as text made by IsoTime, since JSON has no time type.
    return caller_.Call<LeaderboardEntry>(
        ops::GetPlayerScoreInPeriod,
        Json{{"board", std::move(leaderboardId)}, {"periodAt", protocol::IsoTime::Format(periodAt)}}, Entry);
}

engine::Task<LeaderboardScoresPage> LeaderboardsClient::GetScores(std::string leaderboardId, int offset, int limit) {
    return caller_.Call<LeaderboardScoresPage>(
        ops::GetScores, Json{{"board", std::move(leaderboardId)}, {"offset", offset}, {"limit", limit}}, Page);
}

engine::Task<std::vector<LeaderboardEntry>> LeaderboardsClient::GetPlayerRange(std::string leaderboardId,
                                                                              int rangeLimit) {
    return caller_.Call<std::vector<LeaderboardEntry>>(
        ops::GetPlayerRange, Json{{"board", std::move(leaderboardId)}, {"rangeLimit", rangeLimit}}, Entries);
}

} // namespace services
