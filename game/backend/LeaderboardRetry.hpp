#pragma once
// The retry pattern of every leaderboard operation. An operation names the
// failures that count as a failed attempt and its three log lines; the loop
// makes at most `maxRetries` attempts with a fixed wait between them and none
// after the last, and never shows a popup. A failure of a kind the operation
// does not count is not caught: it ends the operation at once and reaches
// whoever waits on it. With `maxRetries` of 0 or less no attempt is made.
//
// The attempts keep the player the operation was started for: when another
// player has signed in before an attempt, the operation stops, logged.
//
//   LeaderboardRetry retry{maxRetries, delayMilliseconds, CountedFailures::LeaderboardService,
//                          {"Fetched on attempt {0}.", "Attempt {0} to fetch failed: {1}", "Gave up."},
//                          "", "the fetch of the scores"};
//   std::function<engine::Task<services::LeaderboardScoresPage>()> attempt = [board] {
//       return Suite().Leaderboards().GetScores(board, 0, 100);
//   };
//   auto fetching = RunWithLeaderboardRetry<services::LeaderboardScoresPage>(retry, std::move(attempt));
//   auto result = co_await fetching;
//   if (result.value) ...
//
// (Build the task before awaiting it: GCC 12 destroys a std::function made
// inside a co_await expression twice.)

#include "engine/core/Log.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/Waits.hpp"
#include "game/backend/PlayerBinding.hpp"
#include "services/cloudsave/CloudSaveException.hpp"
#include "services/leaderboards/LeaderboardsException.hpp"

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace game {

/// Which failures an operation counts as a failed attempt.
enum class CountedFailures {
    /// Every error.
    Any,
    /// Errors of the leaderboard service (services::LeaderboardsException);
    /// any other (the services not started, the request not getting through)
    /// ends the operation with that error.
    LeaderboardService,
    /// Errors of the cloud key-value store itself (services::CloudSaveException).
    CloudStore,
};

struct LeaderboardRetryLines {
    /// Information; {0} is the attempt counted from 1, {1} the retry's successDetail.
    /// Empty: the operation logs its own.
    std::string success;
    /// Error; {0} is the number of failed attempts so far, {1} the failure's message.
    std::string failure;
    /// Error, logged once the attempts are used up.
    std::string final;
    /// Information before each wait for another attempt, {0} the wait in
    /// milliseconds; none when empty.
    std::string retrying = {};
};

struct LeaderboardRetry {
    int maxRetries = 3;
    int delayMilliseconds = 1000;
    CountedFailures counts = CountedFailures::Any;
    LeaderboardRetryLines lines;
    /// {1} of the success line (a board id, say); may be empty.
    std::string successDetail;
    /// What the operation does, for the warning when the player changes.
    std::string operation;
    /// The player the operation was started for; the one signed in when the
    /// loop starts when not given, or when nobody was signed in at the call.
    /// (An operation that waits before its first attempt binds the player at
    /// its call.)
    std::optional<PlayerBinding> player;
};

enum class LeaderboardRetryEnd {
    /// An attempt succeeded: `value` holds its answer.
    Succeeded,
    /// The attempts were used up (the final line was logged), or none was made.
    GaveUp,
    /// The operation's own rule stopped it after a counted failure.
    Stopped,
    /// Another player signed in before an attempt.
    PlayerChanged,
};

template <typename T>
struct LeaderboardRetryResult {
    LeaderboardRetryEnd end = LeaderboardRetryEnd::GaveUp;
    std::optional<T> value;
    /// The message of the last counted failure; empty when there was none.
    std::string failure;
};

/// Called after a counted failure has been logged, with its message: true
/// stops the retries there (no wait, no final line).
using StopAfterFailure = std::function<bool(const std::string& message)>;

namespace detail {

/// Whether `retry` counts `failure`; rethrows it when not.
inline void RethrowUncounted(CountedFailures counts, const std::exception_ptr& failure) {
    if (counts == CountedFailures::Any) return;
    try {
        std::rethrow_exception(failure);
    } catch (const services::LeaderboardsException&) {
        if (counts == CountedFailures::LeaderboardService) return;
        throw;
    } catch (const services::CloudSaveException&) {
        if (counts == CountedFailures::CloudStore) return;
        throw;
    }
}

} // namespace detail

/// Runs `attempt` under the retry pattern. `attempt` must not capture anything
/// that dies before the operation ends (take values, not references).
template <typename T>
engine::Task<LeaderboardRetryResult<T>> RunWithLeaderboardRetry(LeaderboardRetry retry,
                                                                std::function<engine::Task<T>()> attempt,
                                                                StopAfterFailure stop = {}) {
    // Made while nobody was signed in: for the player signed in now.
    const bool bound = retry.player && !retry.player->PlayerId().empty();
    const PlayerBinding player = bound ? *retry.player : PlayerBinding::Current();
    LeaderboardRetryResult<T> result;
    int failures = 0;
    while (failures < retry.maxRetries) {
        if (player.Lost(retry.operation)) {
            result.end = LeaderboardRetryEnd::PlayerChanged;
            co_return result;
        }
        std::exception_ptr failure;
        try {
            T answer = co_await attempt();
            if (!retry.lines.success.empty()) {
                engine::Log::Info(fmt::format(fmt::runtime(retry.lines.success), failures + 1, retry.successDetail));
            }
            result.end = LeaderboardRetryEnd::Succeeded;
            result.value = std::move(answer);
            co_return result;
        } catch (...) {
            failure = std::current_exception();
        }
        detail::RethrowUncounted(retry.counts, failure);
        ++failures;
        result.failure = engine::DescribeException(failure);
        engine::Log::Error(fmt::format(fmt::runtime(retry.lines.failure), failures, result.failure));
        if (stop && stop(result.failure)) {
            result.end = LeaderboardRetryEnd::Stopped;
            co_return result;
        }
        if (failures >= retry.maxRetries) {
            engine::Log::Error(retry.lines.final);
            break;
        }
        if (!retry.lines.retrying.empty()) {
            engine::Log::Info(fmt::format(fmt::runtime(retry.lines.retrying), retry.delayMilliseconds));
        }
        co_await engine::Delay(retry.delayMilliseconds);
    }
    result.end = LeaderboardRetryEnd::GaveUp;
    co_return result;
}

} // namespace game
