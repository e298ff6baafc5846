// Ghost selection: whose ghosts run beside the player on today's or tomorrow's map.
#include "game/backend/GhostSelection.hpp"
#include "game/backend/LeaderboardManager.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "game/backend/PlayerBinding.hpp"
#include "game/replay/ReplayManagerCloud.hpp"
#include "services/Services.hpp"
#include "services/cloudsave/CloudSaveException.hpp"
#include "services/core/ServiceException.hpp"
#include "services/leaderboards/LeaderboardsException.hpp"

#include <exception>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace game {

using engine::Log;

namespace {

// Gives 0 when no engine is running, so two readings without one still compare equal.
int SceneLoads() {
    engine::Engine* running = engine::Engine::TryInstance();
    return running ? running->SceneLoadCount() : 0;
}

/// Whether the selection of `generation`, started at scene load `sceneLoad`, still owns the queue.
bool StillCurrent(const ReplayManagerCloud* replays, uint64_t generation, int sceneLoad) {
    // The scene count is compared as well, since an equal generation number alone does not show
    // that the same scene is still loaded.
    return replays && replays->replayGeneration() == generation && SceneLoads() == sceneLoad;
}

} // namespace

// The flag only picks the log wording in this code; the key is what FetchGhostData both requests
// from the cloud store and looks up in the answer.
LeaderboardManager::GhostDay LeaderboardManager::Today() { return {false, "lastPlaythrough"}; }
LeaderboardManager::GhostDay LeaderboardManager::Tomorrow() { return {true, "tomorrowGhostData"}; }

engine::Task<void> LeaderboardManager::FetchScoresAroundTargetWithRetry(int targetScore, int rangeLimit,
                                                                        int maxRetries, int delayMilliseconds) {
    return SelectGhosts(Today(), targetScore, rangeLimit, maxRetries, delayMilliseconds);
}

engine::Task<void> LeaderboardManager::FetchScoresAroundTargetWithRetryForTomorrow(int targetScore, int rangeLimit,
                                                                                   int maxRetries,
                                                                                   int delayMilliseconds) {
    return SelectGhosts(Tomorrow(), targetScore, rangeLimit, maxRetries, delayMilliseconds);
}

engine::Task<void> LeaderboardManager::FetchAndDisplayGhostDataWithRetry(std::string playerId, std::string playerName,
                                                                         int maxRetries, int delayMilliseconds) {
    // The generation is read during the call itself, so a queue cleared while the load is under
    // way leaves this replay marked with the older number. Without a manager the load still runs
    // with generation 0.
    ReplayManagerCloud* replays = ReplayManagerCloud::Instance();
    const uint64_t generation = replays ? replays->replayGeneration() : 0;
    // This path only adds the replay to the queue; unlike SelectGhosts, it does not call
    // LoadReplays afterwards.
    return FetchGhostData(Today(), generation, std::move(playerId), std::move(playerName), maxRetries,
                          delayMilliseconds);
}

engine::Task<void> LeaderboardManager::FetchAndDisplayGhostDataWithRetryForTomorrow(std::string playerId,
                                                                                    std::string playerName,
                                                                                    int maxRetries,
                                                                                    int delayMilliseconds) {
    ReplayManagerCloud* replays = ReplayManagerCloud::Instance();
    const uint64_t generation = replays ? replays->replayGeneration() : 0;
    return FetchGhostData(Tomorrow(), generation, std::move(playerId), std::move(playerName), maxRetries,
                          delayMilliseconds);
}

engine::Task<void> LeaderboardManager::SelectGhosts(GhostDay day, int targetScore, int rangeLimit, int maxRetries,
                                                    int delayMilliseconds) {
    const char* const ofDay = day.tomorrow ? " for tomorrow" : "";
    // Bound before the first wait, so a change of player while the board is awaited is noticed by
    // the Lost check ahead of each attempt.
    const PlayerBinding player = PlayerBinding::Current();
    ReplayManagerCloud* replays = ReplayManagerCloud::Instance();
    if (!replays) {
        Log::Warning("No replay manager to race ghosts with.");
        co_return;
    }
    // A new queue: whatever an earlier selection still brings in is dropped.
    replays->ClearReplays();
    // Read after the clear, so the number belongs to the new queue; the fetches below carry it to
    // AddReplayOf.
    const uint64_t generation = replays->replayGeneration();
    // Taken before waiting for the board, because the scene can be reloaded during that wait.
    const int sceneLoad = SceneLoads();
    const std::string board = co_await WaitForMapBoard();

    int failures = 0;
    // With maxRetries of 0 or less no request is made, though the queue has already been cleared.
    while (failures < maxRetries) {
        if (player.Lost("the ghost selection")) co_return;
        // An absent page means a failed attempt, which keeps it apart from a page without results.
        // The message is carried out of the handler because C++ does not allow co_await inside a
        // catch block.
        std::optional<services::LeaderboardScoresPage> page;
        std::string failure;
        try {
            // The request is wider than the range given to Choose: a rangeLimit of 10 asks for 50.
            // Errors other than LeaderboardsException are not caught and end the whole selection.
            engine::Task<services::LeaderboardScoresPage> reading =
                services::Services::Suite().Leaderboards().GetScores(board, 0, rangeLimit * 5);
            page = co_await reading;
        } catch (const services::LeaderboardsException& e) {
            failure = e.what();
        }
        if (!page) {
            ++failures;
            Log::Error("Attempt {0} to fetch scores around target{1} failed: {2}", failures, ofDay, failure);
            // Checked before the delay, so the last failure is not followed by a wait: with
            // maxRetries 3 there are at most three requests and two waits.
            if (failures >= maxRetries) {
                Log::Error("Failed to fetch scores around target{0} after maximum retries.", ofDay);
                co_return;
            }
            co_await engine::Delay(delayMilliseconds);
            continue;
        }
        // An empty board is a valid answer, so it is not retried and the queue stays as the clear
        // left it.
        if (page->Results.empty()) {
            Log::Warning("No scores found in the leaderboard.");
            co_return;
        }
        std::vector<GhostPick> picks = GhostSelection::Choose(page->Results, targetScore, rangeLimit, player.PlayerId());
        std::vector<engine::Task<void>> fetches;
        // The strings can be moved because picks is not used again, and each fetch takes them by
        // value, so they outlive this loop. Each fetch has its own 3 attempts with 1000 ms between
        // them, whatever this call was given.
        for (GhostPick& pick : picks)
            fetches.push_back(FetchGhostData(day, generation, std::move(pick.playerId), std::move(pick.name), 3, 1000));
        engine::Task<void> all = engine::WaitAll(std::move(fetches));
        // A player whose load runs out of attempts ends with a log line, not an exception, so the
        // other ghosts still get loaded.
        co_await all;
        // Looked up again because the manager found before the waits may have been destroyed with
        // its scene.
        replays = ReplayManagerCloud::Instance();
        if (!StillCurrent(replays, generation, sceneLoad)) {
            Log::Info("A newer ghost selection has started; this one makes no ghosts.");
            co_return;
        }
        // Called once, after every fetch has ended, so the replays are loaded together.
        replays->LoadReplays();
        Log::Info("Successfully fetched scores around target{0} on attempt {1}.", ofDay, failures + 1);
        co_return;
    }
}

engine::Task<void> LeaderboardManager::FetchGhostData(GhostDay day, uint64_t generation, std::string playerId,
                                                      std::string playerName, int maxRetries, int delayMilliseconds) {
    const char* const ofDay = day.tomorrow ? "tomorrow " : "";
    int failures = 0;
    while (failures < maxRetries) {
        // Stays absent only when the attempt failed with one of the caught errors; a map without
        // the requested key still counts as an answer.
        std::optional<std::map<std::string, std::string>> values;
        std::string failure;
        try {
            engine::Task<std::map<std::string, std::string>> loading =
                services::Services::Suite().CloudSave().LoadPublic(playerId, std::set<std::string>{day.key});
            values = co_await loading;
        } catch (const services::CloudSaveException& e) {
            failure = e.what();
        } catch (const services::RequestFailedException& e) {
            // The request did not get through: that player's load failed, not the selection.
            failure = e.what();
        }
        if (values) {
            // A player who has nothing stored under this key ends here without a ghost and without
            // a retry, as asking again is for failed requests only.
            auto found = values->find(day.key);
            if (found != values->end()) {
                // The manager is fetched at delivery, not held across the wait, and receives the
                // generation so that a replay of an earlier selection can be told apart.
                if (ReplayManagerCloud* replays = ReplayManagerCloud::Instance())
                    replays->AddReplayOf(generation, std::move(found->second), playerName);
            }
            Log::Info("Successfully fetched {0}ghost data for player {1} on attempt {2}.", ofDay, playerName,
                      failures + 1);
            co_return;
        }
        ++failures;
        Log::Error("Attempt {0} to fetch {1}ghost data failed: {2}", failures, ofDay, failure);
        // Returns normally after the last failure, which lets the WaitAll in SelectGhosts complete
        // for the remaining players.
        if (failures >= maxRetries) {
            Log::Error("Failed to fetch " + std::string(ofDay) + "ghost data for player " + playerName +
                       " after maximum retries.");
            co_return;
        }
        co_await engine::Delay(delayMilliseconds);
    }
}

} // namespace game
