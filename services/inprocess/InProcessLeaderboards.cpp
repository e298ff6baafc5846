/*
 * Runs leaderboard calls against a backend library in the same process. A method copies the shared
 * session pointer, binds the player signed in at that moment, and gives the transport a callable
 * capturing both along with the arguments. Once the callable receives a backend, it trades the
 * binding for a token, makes the backend call and converts the server's records into the client's.
 * The player is thus fixed when the method is called, while the token is chosen only when the
 * callable runs.
 */
#include "services/inprocess/InProcessLeaderboards.hpp"

namespace services {
namespace {

constexpr auto Area = server::ServiceArea::Leaderboards;

// Narrows the rank to int and leaves its base alone, so a server rank of 0 still means first
// place.
LeaderboardEntry Convert(const server::LeaderboardEntry& e) {
    return LeaderboardEntry{e.playerId, e.playerName, int(e.rank), e.score};
}

} // namespace

InProcessLeaderboards::InProcessLeaderboards(InProcessTransport transport, std::shared_ptr<InProcessSession> session)
    : transport_(std::move(transport)), session_(std::move(session)) {}

engine::Task<LeaderboardEntry> InProcessLeaderboards::AddPlayerScore(std::string leaderboardId, double score,
                                                                     RequestId requestId) {
    // The callable captures this copy instead of the service object, so the session stays alive
    // for it even if the service is destroyed first.
    auto session = session_;
    // Must happen outside the callable. If A calls and B signs in before it runs, TokenFor then
    // returns the token A was bound with, so the score is not filed under B.
    const InProcessSession::Binding bound = session_->Bind();
    // Settled before the callable is built, so running the callable again would submit the same id
    // rather than a fresh one.
    const RequestId id = RequestIdOrNew(requestId);
    return transport_.Call<LeaderboardEntry>(Area, "Leaderboards.AddPlayerScore",
                                             [session, bound, leaderboardId, score, id](server::Backend& backend) {
                                                 return Convert(backend.AddPlayerScore(session->TokenFor(bound, backend),
                                                                                       leaderboardId, score, id));
                                             });
}

engine::Task<LeaderboardEntry> InProcessLeaderboards::GetPlayerScore(std::string leaderboardId) {
    auto session = session_;
    // With nobody signed in this is an empty binding; nothing fails here, and TokenFor throws
    // Unauthorized inside the callable.
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<LeaderboardEntry>(Area, "Leaderboards.GetPlayerScore",
                                             [session, bound, leaderboardId](server::Backend& backend) {
                                                 return Convert(
                                                     backend.GetPlayerScore(session->TokenFor(bound, backend), leaderboardId));
                                             });
}

engine::Task<LeaderboardEntry> InProcessLeaderboards::GetPlayerScoreInPeriod(
    std::string leaderboardId, std::chrono::sys_time<std::chrono::milliseconds> periodAt) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<LeaderboardEntry>(Area, "Leaderboards.GetPlayerScoreInPeriod",
                                             [session, bound, leaderboardId, periodAt](server::Backend& backend) {
                                                 // Uses the same backend function as GetPlayerScore,
                                                 // with the instant as an extra argument that selects
                                                 // the period.
                                                 return Convert(backend.GetPlayerScore(
                                                     session->TokenFor(bound, backend), leaderboardId, periodAt));
                                             });
}

engine::Task<LeaderboardScoresPage> InProcessLeaderboards::GetScores(std::string leaderboardId, int offset,
                                                                     int limit) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<LeaderboardScoresPage>(
        Area, "Leaderboards.GetScores", [session, bound, leaderboardId, offset, limit](server::Backend& backend) {
            server::LeaderboardPage page = backend.GetScores(session->TokenFor(bound, backend), leaderboardId, offset, limit);
            // Offset and limit are taken from the backend's page, not from the arguments, so
            // callers should page by the returned values.
            LeaderboardScoresPage out{int(page.offset), int(page.limit), int(page.total), {}};
            for (const auto& e : page.results) out.Results.push_back(Convert(e));
            return out;
        });
}

engine::Task<std::vector<LeaderboardEntry>> InProcessLeaderboards::GetPlayerRange(std::string leaderboardId,
                                                                                  int rangeLimit) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<std::vector<LeaderboardEntry>>(
        Area, "Leaderboards.GetPlayerRange", [session, bound, leaderboardId, rangeLimit](server::Backend& backend) {
            std::vector<LeaderboardEntry> out;
            // Entries keep the order the backend gave them; no entries means an empty vector, not
            // an error.
            for (const auto& e : backend.GetPlayerRange(session->TokenFor(bound, backend), leaderboardId, rangeLimit)) {
                out.push_back(Convert(e));
            }
            return out;
        });
}

} // namespace services
