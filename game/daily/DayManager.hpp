#pragma once
// The day tracker: the server's date, as "MM/dd/yyyy" text, at game open, run
// start and run end, each fetched from the server-time cloud function (3
// attempts, 2 s apart). From the game-open date it names the weekday
// leaderboard and raises the one-time signal that leaderboard operations wait
// for. The device clock is never used.
//
// The scene has one map date: the date its seed was made from. So once its
// own game-open fetch has succeeded, the tracker takes the seed manager's date
// (waiting for it when needed), and the game-open date, the weekday and the
// board all come from that date, never from a separate answer that could fall
// on the other side of midnight.
//
// One per scene: a reload brings a new tracker with empty dates and a new
// signal.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Text.hpp"
#include "engine/util/DateTime.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

class SeedManager;

class DayManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr int MaxRetryAttempts = 3;
    static constexpr float RetryDelaySeconds = 2.0f;
    static constexpr const char* LeaderboardSuffix = "_leaderboard_buckets";

    /// Server date at start-up; empty until the game-open fetch succeeds.
    std::string dateWhenGameOpened;
    /// The date one day after the game-open date.
    std::string tomorrowsDateWhenGameOpened;
    /// Server date at the start of the latest run; emptied when a run starts.
    std::string dateWhenRunStarted;
    /// The date one day after the run-start server time.
    std::string tomorrowsDateWhenRunStarted;
    /// Server date at the end of the latest run; emptied when the run ends.
    std::string dateWhenRunCompleted;
    /// The date under the game's logo.
    engine::Ref<engine::Text> logoDateText;
    /// Weekday of the game-open date, English, capital first ("Sunday").
    std::string WeekDay;
    /// The weekday after WeekDay; set when the warp ticket is used.
    std::string TomorrowsWeekDay;
    /// Set when the warp ticket is used.
    bool isNextDaysMapInProgress = false;
    /// The scene's seed manager, whose date is the scene's map date.
    engine::Ref<SeedManager> seedManager;

    /// Empties the run-start date and fetches it again; the caller does not wait.
    void StartRun();
    /// Empties the run-end date and fetches it again. Completes when the fetch
    /// has succeeded or given up (a final failure is logged, not raised),
    /// with the date this call fetched ("" when it gave up): a later call may
    /// have replaced dateWhenRunCompleted by then.
    engine::Task<std::string> CompleteRun();
    /// The latest run-start fetch has succeeded or given up (true when no run
    /// was started in this scene), so dateWhenRunStarted is final: empty
    /// means unknown.
    bool IsRunStartSettled() const { return runStartSettled_; }
    /// The server's time now, worked out from the last time a fetch told it
    /// and the time that passed since; none before the first fetch. What a run
    /// ended on when the server could not be asked.
    std::optional<engine::DateTime> EstimatedServerTime() const;
    /// The same at the moment the run started.
    std::optional<engine::DateTime> EstimatedServerTimeAtRunStart() const;
    /// Whether the run's start and end dates are the same text (two empty
    /// texts are equal: see IsRunOnGameOpenDay for booking a run).
    bool CompareStartAndEndTimes() const;
    /// Whether the run began and ended on the scene's day, all three dates
    /// known. A run for which this is false books nothing for the day: an
    /// empty date is unknown, a differing one is a day change.
    bool IsRunOnGameOpenDay() const;
    /// Completes (with true) once the game-open date is known; at once if it
    /// is already.
    engine::Task<bool> WaitUntilFetchServerDateComplete() const;
    bool IsGameOpenDateKnown() const { return completion_.IsCompleted(); }
    /// The game-open fetch is over: the date is known, or the fetch gave up.
    bool IsGameOpenFetchOver() const { return IsGameOpenDateKnown() || gameOpenFetchFailed_; }

    /// Switches the day state to tomorrow: tomorrow's weekday and board, and
    /// tomorrow's date under the logo. Refused (false, nothing switched) while
    /// the game-open date or the seed manager's tomorrow's seed is unknown:
    /// the warp-ticket flow keeps the ticket then.
    bool ActivateWarpItem();
    /// The weekday after `currentWeekday` (any case); throws
    /// std::invalid_argument("Invalid weekday input.") for a text that is no
    /// weekday name.
    static std::string IncrementWeekday(const std::string& currentWeekday);
    /// The board of a weekday name: "friday_leaderboard_buckets".
    static std::string LeaderboardIdOf(const std::string& weekDay);

    void Awake() override;
    void Start() override;

private:
    engine::Task<void> StartUp();
    /// The server time, with the retries; ends with the last attempt's error.
    engine::Task<engine::DateTime> FetchWithRetries();
    engine::Task<engine::DateTime> FetchOnce();
    engine::Task<void> FetchRunStart(uint64_t fetch);
    /// The scene's map date, once the seed manager has one; `fetched` when
    /// the scene has no seed manager.
    engine::Task<engine::DateTime> MapServerTime(engine::DateTime fetched);
    void SetGameOpenDate(const engine::DateTime& serverTime);

    engine::TaskCompletionSource<bool> completion_;
    bool gameOpenFetchFailed_ = false;
    /// The last server time a fetch told, and the game's unscaled clock then.
    std::optional<engine::DateTime> lastServerTime_;
    double lastServerTimeAt_ = 0.0;
    /// The unscaled clock when the run started.
    double runStartedAt_ = 0.0;
    std::optional<engine::DateTime> EstimateAt(double unscaledTime) const;
    /// Numbers of the latest run-start and run-end fetches: an older fetch
    /// that ends late writes nothing.
    uint64_t runStartFetch_ = 0;
    uint64_t runEndFetch_ = 0;
    bool runStartSettled_ = true;
};

} // namespace game
