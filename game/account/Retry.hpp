#pragma once
// The game's one retry loop. Every operation that tries a service call again
// runs it through RunWithRetry with a policy that names how many attempts it
// makes, the wait between them, which failures count as a failed attempt, and
// its own log lines, so each keeps the lines and counts its players' rules give
// it while the loop itself is written once.
//
// The loop makes at most `maxRetries` attempts (none with 0 or less), waits
// after each counted failure but the last, and never shows a popup. A failure
// of a kind the policy does not count is not caught: it ends the operation at
// once and reaches whoever waits on it. An attempt may also end in RetryNow
// (an answer that is no answer, a date that does not parse): that counts as a
// failed attempt with its own line and the next one starts at once.
//
// The attempts keep the player the operation was started for: when another
// player has signed in before an attempt, the operation stops, logged (unless
// what it fetches belongs to nobody, as the server's date).
//
//   RetryPolicy retry{maxRetries, delayMilliseconds, CountedFailures::LeaderboardService,
//                     {"Fetched on attempt {0}.", "Attempt {0} to fetch failed: {1}", "Gave up."},
//                     "", "the fetch of the scores"};
//   std::function<engine::Task<services::LeaderboardScoresPage>()> attempt = [board] {
//       return Suite().Leaderboards().GetScores(board, 0, 100);
//   };
//   auto fetching = RunWithRetry<services::LeaderboardScoresPage>(retry, std::move(attempt));
//   auto result = co_await fetching;
//   if (result.value) ...
//
// (Build the task before awaiting it: GCC 12 destroys a std::function made
// inside a co_await expression twice.)

#include "engine/core/Log.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/Waits.hpp"
#include "game/account/PlayerBinding.hpp"
#include "services/cloudsave/CloudSaveException.hpp"
#include "services/core/ServiceException.hpp"
#include "services/leaderboards/LeaderboardsException.hpp"

#include <fmt/format.h>

#include <exception>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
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
    /// The store's own errors and requests that did not get through
    /// (services::RequestFailedException).
    CloudStoreOrRequest,
};

/// The operation's log lines; an empty line is not logged.
struct RetryLines {
    /// Information; {0} is the attempt counted from 1, {1} the policy's detail.
    std::string success;
    /// Error; {0} is the number of failed attempts so far, {1} the failure's
    /// message, {2} the detail.
    std::string failure;
    /// Error, logged once the attempts are used up; {0} is the detail, {1}
    /// the number of attempts.
    std::string final;
    /// Information before each wait for another attempt; {0} is the wait in
    /// milliseconds, {1} in whole seconds.
    std::string retrying = {};
    /// Information before each attempt; {0} is the attempt counted from 1.
    std::string before = {};
};

struct RetryPolicy {
    /// For an operation that tries until it succeeds, or its own rule stops it.
    static constexpr int Unlimited = std::numeric_limits<int>::max();

    int maxRetries = 3;
    int delayMilliseconds = 1000;
    CountedFailures counts = CountedFailures::Any;
    RetryLines lines;
    /// The lines' detail (a board id, a key, a player's name); may be empty.
    std::string successDetail;
    /// What the operation does, for the warning when the player changes.
    std::string operation;
    /// The player the operation was started for; the one signed in when the
    /// loop starts when not given, or when nobody was signed in at the call.
    /// (An operation that waits before its first attempt binds the player at
    /// its call.)
    std::optional<PlayerBinding> player = {};
    /// The wait after the n-th failed attempt (from 1), when it is not the
    /// fixed delay.
    std::function<int(int failures)> delayAfter = {};
    /// The failure line for a failure when it depends on the failure's kind
    /// (logged at error level instead of lines.failure).
    std::function<std::string(int failures, const std::exception_ptr& failure)> describeFailure = {};
    /// Asked before every attempt after the first: false ends the operation
    /// (superseded by a newer one), with supersededLine.
    std::function<bool()> stillWanted = {};
    /// Information when stillWanted said no.
    std::string supersededLine = {};
    /// The attempts touch the player's own data, so they stop when another
    /// player signs in; false for what belongs to nobody (the server's date).
    bool forThePlayer = true;
    /// Told of every counted failure, after its line.
    std::function<void(const std::exception_ptr& failure)> onFailure = {};
    /// A counted failure no further attempt can mend: the operation stops
    /// there (Stopped), without a wait or the final line.
    std::function<bool(const std::exception_ptr& failure)> hopeless = {};
};

enum class RetryEnd {
    /// An attempt succeeded: `value` holds its answer.
    Succeeded,
    /// The attempts were used up (the final line was logged), or none was made.
    GaveUp,
    /// The operation's own rule stopped it after a counted failure.
    Stopped,
    /// Another player signed in before an attempt.
    PlayerChanged,
    /// A newer operation took its place before an attempt.
    Superseded,
};

template <typename T>
struct RetryResult {
    RetryEnd end = RetryEnd::GaveUp;
    std::optional<T> value;
    /// The message of the last counted failure; empty when there was none.
    std::string failure;
    /// The attempts made (the last one the successful one when Succeeded).
    int attempts = 0;
};

/// Thrown by an attempt whose answer is no answer: counted as a failed
/// attempt, logged with this line (at warning or error level), and the next
/// attempt starts without a wait.
class RetryNow : public std::runtime_error {
public:
    enum class Level { Warning, Error };
    explicit RetryNow(const std::string& line, Level level = Level::Error)
        : std::runtime_error(line), level_(level) {}
    Level LogLevel() const { return level_; }

private:
    Level level_;
};

/// Called after a counted failure has been logged, with its message: true
/// stops the retries there (no wait, no final line).
using StopAfterFailure = std::function<bool(const std::string& message)>;

namespace detail {

/// Whether `counts` counts `failure`; rethrows it when not.
inline void RethrowUncounted(CountedFailures counts, const std::exception_ptr& failure) {
    if (counts == CountedFailures::Any) return;
    try {
        std::rethrow_exception(failure);
    } catch (const services::LeaderboardsException&) {
        if (counts == CountedFailures::LeaderboardService) return;
        throw;
    } catch (const services::CloudSaveException&) {
        if (counts == CountedFailures::CloudStore || counts == CountedFailures::CloudStoreOrRequest) return;
        throw;
    } catch (const services::RequestFailedException&) {
        if (counts == CountedFailures::CloudStoreOrRequest) return;
        throw;
    }
}

/// The RetryNow an attempt ended in, if it was one.
inline const RetryNow* AsRetryNow(const std::exception_ptr& failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const RetryNow& now) {
        return &now;
    } catch (...) {
        return nullptr;
    }
}

/// A line with its values; a line that holds text of its own with braces in
/// it (another player's name) is logged as it stands rather than lost.
template <typename... Args>
std::string Format(const std::string& line, const Args&... args) {
    try {
        return fmt::format(fmt::runtime(line), args...);
    } catch (const fmt::format_error&) {
        return line;
    }
}

inline void LogLine(const std::string& line, bool error) {
    if (line.empty()) return;
    if (error) {
        engine::Log::Error(line);
    } else {
        engine::Log::Info(line);
    }
}

} // namespace detail

/// Runs `attempt` under `retry`. `attempt` must not capture anything that
/// dies before the operation ends (take values, not references).
template <typename T>
engine::Task<RetryResult<T>> RunWithRetry(RetryPolicy retry, std::function<engine::Task<T>()> attempt,
                                          StopAfterFailure stop = {}) {
    // Made while nobody was signed in: for the player signed in now.
    const bool bound = retry.player && !retry.player->PlayerId().empty();
    const PlayerBinding player = bound ? *retry.player : PlayerBinding::Current();
    RetryResult<T> result;
    int failures = 0;
    while (failures < retry.maxRetries) {
        if (retry.forThePlayer && player.Lost(retry.operation)) {
            result.end = RetryEnd::PlayerChanged;
            co_return result;
        }
        if (failures > 0 && retry.stillWanted && !retry.stillWanted()) {
            detail::LogLine(retry.supersededLine, false);
            result.end = RetryEnd::Superseded;
            co_return result;
        }
        if (!retry.lines.before.empty()) engine::Log::Info(detail::Format(retry.lines.before, failures + 1));
        std::exception_ptr failure;
        try {
            ++result.attempts;
            T answer = co_await attempt();
            if (!retry.lines.success.empty()) {
                engine::Log::Info(detail::Format(retry.lines.success, failures + 1, retry.successDetail));
            }
            result.end = RetryEnd::Succeeded;
            result.value = std::move(answer);
            co_return result;
        } catch (...) {
            failure = std::current_exception();
        }
        const RetryNow* now = detail::AsRetryNow(failure);
        if (!now) detail::RethrowUncounted(retry.counts, failure);
        ++failures;
        result.failure = engine::DescribeException(failure);
        if (now) {
            if (now->LogLevel() == RetryNow::Level::Warning) {
                engine::Log::Warning(now->what());
            } else {
                engine::Log::Error(now->what());
            }
        } else if (retry.describeFailure) {
            engine::Log::Error(retry.describeFailure(failures, failure));
        } else if (!retry.lines.failure.empty()) {
            engine::Log::Error(
                detail::Format(retry.lines.failure, failures, result.failure, retry.successDetail));
        }
        if (retry.onFailure) retry.onFailure(failure);
        if ((stop && stop(result.failure)) || (!now && retry.hopeless && retry.hopeless(failure))) {
            result.end = RetryEnd::Stopped;
            co_return result;
        }
        if (failures >= retry.maxRetries) {
            if (!retry.lines.final.empty()) {
                engine::Log::Error(detail::Format(retry.lines.final, retry.successDetail, retry.maxRetries));
            }
            break;
        }
        if (now) continue;
        const int wait = retry.delayAfter ? retry.delayAfter(failures) : retry.delayMilliseconds;
        if (!retry.lines.retrying.empty()) {
            engine::Log::Info(detail::Format(retry.lines.retrying, wait, wait / 1000));
        }
        co_await engine::Delay(wait);
    }
    result.end = RetryEnd::GaveUp;
    co_return result;
}

} // namespace game
