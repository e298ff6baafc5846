/*
 * Picks and loads the ghosts that race beside the player, on today's map or tomorrow's. The public
 * entry points choose a GhostDay and hand over to two shared coroutines: SelectGhosts empties the
 * replay queue, reads the board and starts a FetchGhostData per chosen player, and FetchGhostData
 * loads one public record into that queue. The replay manager's generation number ties them
 * together: it is taken when the work begins and passed along, so an outdated selection can be
 * told from the current one. SelectGhosts calls LoadReplays after its fetches have ended; the
 * single-player entry points queue a record without that last step.
 */
#include "game/boards/RivalGhosts.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "game/account/PlayerBinding.hpp"
#include "game/account/Retry.hpp"
#include "game/boards/LeaderboardManager.hpp"
#include "game/ghosts/GhostSelection.hpp"
#include "game/ghosts/ReplayManagerCloud.hpp"
#include "services/Services.hpp"
#include "services/cloudsave/CloudSaveException.hpp"
#include "services/core/ServiceException.hpp"
#include "services/leaderboards/LeaderboardsException.hpp"

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace game {

using engine::Log;

namespace {

// Gives 0 when no engine is running, so callers can compare counts without testing for one.
int SceneLoads() {
    engine::Engine* running = engine::Engine::TryInstance();
    return running ? running->SceneLoadCount() : 0;
}

/// Whether the selection of `generation`, started at scene load `sceneLoad`, still owns the queue.
bool StillCurrent(const ReplayManagerCloud* replays, uint64_t generation, int sceneLoad) {
    // Both numbers must match: a selection begun at generation 4 is stale once the manager stands
    // at 5, and a reloaded scene makes it stale even if the generation is the same.
    return replays && replays->replayGeneration() == generation && SceneLoads() == sceneLoad;
}

} // namespace

std::string RivalGhosts::TypeName() const { return engine::RegisteredTypeName(*this); }

RivalGhosts* RivalGhosts::Instance() {
    LeaderboardManager* boards = LeaderboardManager::Instance();
    return boards ? boards->gameObject()->GetComponent<RivalGhosts>() : nullptr;
}

// Dereferences the component unchecked, so this object must carry a LeaderboardManager.
LeaderboardManager& RivalGhosts::Boards() const { return *gameObject()->GetComponent<LeaderboardManager>(); }

RivalGhosts::GhostDay RivalGhosts::Today() { return {false, "lastPlaythrough"}; }
RivalGhosts::GhostDay RivalGhosts::Tomorrow() { return {true, "tomorrowGhostData"}; }

engine::Task<void> RivalGhosts::FetchScoresAroundTargetWithRetry(int targetScore, int rangeLimit,
                                                                 int maxRetries, int delayMilliseconds) {
    return SelectGhosts(Today(), targetScore, rangeLimit, maxRetries, delayMilliseconds);
}

engine::Task<void> RivalGhosts::FetchScoresAroundTargetWithRetryForTomorrow(int targetScore, int rangeLimit,
                                                                            int maxRetries,
                                                                            int delayMilliseconds) {
    return SelectGhosts(Tomorrow(), targetScore, rangeLimit, maxRetries, delayMilliseconds);
}

engine::Task<void> RivalGhosts::FetchAndDisplayGhostDataWithRetry(std::string playerId, std::string playerName,
                                                                  int maxRetries, int delayMilliseconds) {
    ReplayManagerCloud* replays = ReplayManagerCloud::Instance();
    // This function is no coroutine itself, so the generation is read during the call and the
    // record belongs to the queue of that moment. Without a replay manager it is 0.
    const uint64_t generation = replays ? replays->replayGeneration() : 0;
    return FetchGhostData(Today(), generation, std::move(playerId), std::move(playerName), maxRetries,
                          delayMilliseconds);
}

engine::Task<void> RivalGhosts::FetchAndDisplayGhostDataWithRetryForTomorrow(std::string playerId,
                                                                             std::string playerName,
                                                                             int maxRetries,
                                                                             int delayMilliseconds) {
    ReplayManagerCloud* replays = ReplayManagerCloud::Instance();
    const uint64_t generation = replays ? replays->replayGeneration() : 0;
    return FetchGhostData(Tomorrow(), generation, std::move(playerId), std::move(playerName), maxRetries,
                          delayMilliseconds);
}

engine::Task<void> RivalGhosts::SelectGhosts(GhostDay day, int targetScore, int rangeLimit, int maxRetries,
                                             int delayMilliseconds) {
    const char* const ofDay = day.tomorrow ? " for tomorrow" : "";
    // Bound before the first wait, so the retries and the exclusion of the player's own entry
    // refer to whoever started the selection.
    const PlayerBinding player = PlayerBinding::Current();
    ReplayManagerCloud* replays = ReplayManagerCloud::Instance();
    if (!replays) {
        Log::Warning("No replay manager to race ghosts with.");
        co_return;
    }
    // A new queue: whatever an earlier selection still brings in is dropped.
    replays->ClearReplays();
    // Read after the clear, so that it names the queue this selection fills. The scene load is
    // noted here too, before the first wait, so a reload during any later wait shows.
    const uint64_t generation = replays->replayGeneration();
    const int sceneLoad = SceneLoads();
    const std::string board = co_await Boards().WaitForMapBoard();

    // Only the board's read is retried: nothing is queued before it answers.
    RetryPolicy retry{maxRetries, delayMilliseconds, CountedFailures::LeaderboardService,
                      {"", std::string("Attempt {0} to fetch scores around target") + ofDay + " failed: {1}",
                       std::string("Failed to fetch scores around target") + ofDay + " after maximum retries."},
                      {}, "the ghost selection", player};
    // More rows than needed are read, so there are candidates to choose from: a rangeLimit of 5
    // reads the first 25 entries.
    const int limit = rangeLimit * 5;
    std::function<engine::Task<services::LeaderboardScoresPage>()> attempt = [board, limit] {
        return services::Services::Suite().Leaderboards().GetScores(board, 0, limit);
    };
    engine::Task<RetryResult<services::LeaderboardScoresPage>> reading =
        RunWithRetry<services::LeaderboardScoresPage>(std::move(retry), std::move(attempt));
    RetryResult<services::LeaderboardScoresPage> page = co_await reading;
    // Retries used up: the queue stays empty and no ghosts are made.
    if (!page.value) co_return;
    if (page.value->Results.empty()) {
        Log::Warning("No scores found in the leaderboard.");
        co_return;
    }
    std::vector<GhostPick> picks =
        GhostSelection::Choose(page.value->Results, targetScore, rangeLimit, player.PlayerId());
    std::vector<engine::Task<void>> fetches;
    // Each record gets its own policy of 3 and 1000 ms, whatever the caller set for the board's
    // read. The shared generation puts them all in the same queue.
    for (GhostPick& pick : picks)
        fetches.push_back(FetchGhostData(day, generation, std::move(pick.playerId), std::move(pick.name), 3, 1000));
    engine::Task<void> all = engine::WaitAll(std::move(fetches));
    co_await all;
    // Looked up again, because the manager found before the waits may be gone by now; StillCurrent
    // also covers null.
    replays = ReplayManagerCloud::Instance();
    if (!StillCurrent(replays, generation, sceneLoad)) {
        Log::Info("A newer ghost selection has started; this one makes no ghosts.");
        co_return;
    }
    replays->LoadReplays();
    Log::Info("Successfully fetched scores around target{0} on attempt {1}.", ofDay, page.attempts);
}

// Loads one player's public record and queues it under the player's name. Exhausted retries end
// the task without a value, so one failed player does not stop the others that SelectGhosts waits
// for.
engine::Task<void> RivalGhosts::FetchGhostData(GhostDay day, uint64_t generation, std::string playerId,
                                               std::string playerName, int maxRetries, int delayMilliseconds) {
    const char* const ofDay = day.tomorrow ? "tomorrow " : "";
    // A request that did not get through fails that player's load, not the selection.
    RetryPolicy retry{maxRetries, delayMilliseconds, CountedFailures::CloudStoreOrRequest,
                      {"", std::string("Attempt {0} to fetch ") + ofDay + "ghost data failed: {1}",
                       std::string("Failed to fetch ") + ofDay + "ghost data for player {0} after maximum retries."},
                      playerName, "the ghost's fetch"};
    // A string of its own, which the attempt captures by value along with the player id, so every
    // retry asks for the same record.
    const std::string key = day.key;
    std::function<engine::Task<std::map<std::string, std::string>>()> attempt = [playerId, key] {
        return services::Services::Suite().CloudSave().LoadPublic(playerId, std::set<std::string>{key});
    };
    engine::Task<RetryResult<std::map<std::string, std::string>>> loading =
        RunWithRetry<std::map<std::string, std::string>>(std::move(retry), std::move(attempt));
    RetryResult<std::map<std::string, std::string>> values = co_await loading;
    if (!values.value) co_return;
    auto found = values.value->find(day.key);
    // The answer may come without the key when the player has no such record; then nothing is
    // queued.
    if (found != values.value->end()) {
        // The generation goes along so that the manager can refuse a record whose queue has since
        // been replaced.
        if (ReplayManagerCloud* replays = ReplayManagerCloud::Instance())
            replays->AddReplayOf(generation, std::move(found->second), playerName);
    }
    Log::Info("Successfully fetched {0}ghost data for player {1} on attempt {2}.", ofDay, playerName, values.attempts);
}

} // namespace game

DAYLILY_COMPONENT(game::RivalGhosts) {}
