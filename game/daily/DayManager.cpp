/*
 * Keeps the server dates a scene needs and derives the weekday and its board from them. At
 * start-up it waits for sign-in, fetches the time, replaces it with the seed manager's map date if
 * there is one, fills the date fields and then completes the signal. Run starts and ends fetch
 * again through the same retry path, with a number per fetch so that only the latest one writes
 * the shared fields. Each successful fetch also records the game clock, from which later times are
 * estimated.
 */
#include "game/daily/DayManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Waits.hpp"
#include "game/account/AuthenticationManager.hpp"
#include "game/account/Retry.hpp"
#include "game/daily/MapBoard.hpp"
#include "game/daily/SeedManager.hpp"
#include "game/daily/ServerTimeResult.hpp"

#include <algorithm>
#include <cctype>
#include <exception>
#include <stdexcept>

namespace game {

using engine::DateTime;
using engine::Log;

namespace {

engine::Task<void> WaitForSignIn() {
    // The sign-in manager may be created later in the scene than we are.
    co_await engine::WaitUntil{[] { return AuthenticationManager::Instance() != nullptr; }};
    co_await AuthenticationManager::Instance()->WaitUntilSignedIn();
}

// The lambda takes unsigned char because tolower is undefined for negative char values.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

/// The date one day later as "MM/dd/yyyy"; empty past the calendar's end.
std::string NextDayText(const DateTime& t) {
    std::optional<DateTime> next = t.AddDays(1);
    return next ? next->ToInvariantDate() : std::string();
}

} // namespace

void DayManager::Awake() {
    // This scene plays today's map until a warp ticket says otherwise.
    if (MapBoard* board = engine::FindObjectOfType<MapBoard>(true)) board->OnSceneLoaded();
}

void DayManager::Start() { engine::FireAndForget(StartUp(), "Fetching the server date at game open"); }

engine::Task<void> DayManager::StartUp() {
    co_await WaitForSignIn();
    dateWhenGameOpened.clear();
    DateTime fetched;
    try {
        fetched = co_await FetchWithRetries();
    } catch (...) {
        // The signal is completed only on success, so this flag is what lets IsGameOpenFetchOver
        // turn true after the last attempt has failed.
        gameOpenFetchFailed_ = true;
        throw;
    }
    DateTime mapTime = co_await MapServerTime(fetched);
    SetGameOpenDate(mapTime);
    if (engine::Text* label = logoDateText.Get()) label->text = dateWhenGameOpened;
}

engine::Task<DateTime> DayManager::MapServerTime(DateTime fetched) {
    if (!seedManager) co_return fetched;
    // Also wakes when the seed manager disappears, as the wait could otherwise never end. The
    // reference is tested once more afterwards, before it is dereferenced.
    co_await engine::WaitUntil{[this] { return !seedManager || seedManager->MapServerTime().has_value(); }};
    if (!seedManager) co_return fetched;
    DateTime map = *seedManager->MapServerTime();
    // A differing day, such as a fetch answered just after midnight, is only logged. The map's
    // date is returned either way, so the board matches the level being played.
    if (map.Date() != fetched.Date()) {
        Log::Warning("The server date {0} differs from the map's date {1}; the map's date is used.",
                     fetched.ToInvariantDate(), map.ToInvariantDate());
    }
    co_return map;
}

void DayManager::SetGameOpenDate(const DateTime& serverTime) {
    dateWhenGameOpened = serverTime.ToInvariantDate();
    tomorrowsDateWhenGameOpened = NextDayText(serverTime);
    WeekDay = serverTime.DayOfWeekName();
    Log::Info("Weekday: " + WeekDay);
    if (MapBoard* board = engine::FindObjectOfType<MapBoard>(true)) {
        // A freshly loaded scene always plays today's map.
        board->NameMapBoard(LeaderboardIdOf(WeekDay), false);
    } else {
        Log::Warning("No leaderboard manager to name today's board.");
    }
    // Must come last: whoever waits on the signal may read the dates, the weekday or the board as
    // soon as it completes. It is raised even when no board was found.
    completion_.TrySetResult(true);
}

engine::Task<DateTime> DayManager::FetchOnce() {
    ServerTimeResult result = co_await ServerTimeResult::Request();
    std::optional<DateTime> time = DateTime::ParseIso8601(result.serverDateTime);
    if (!time) throw std::runtime_error("Error parsing the server date.");
    Log::Info("Server time: " + time->ToUniversalSortable());
    // Time and clock reading are stored together, because an estimate is only right if both belong
    // to the same answer. A failed parse throws before this and leaves the earlier pair in place.
    lastServerTime_ = *time;
    lastServerTimeAt_ = engine::Engine::Instance().time().unscaledTime;
    co_return *time;
}

// Runs FetchOnce up to MaxRetryAttempts times with 2000 ms as the delay, then returns the time or
// throws the last attempt's own exception, so callers see the real cause.
engine::Task<DateTime> DayManager::FetchWithRetries() {
    RetryPolicy retry{MaxRetryAttempts, static_cast<int>(RetryDelaySeconds * 1000.0f), CountedFailures::Any,
                      {"", "Attempt {0} failed: {1}", "Max retry attempts reached. Operation failed."},
                      {}, "the fetch of the server date"};
    retry.forThePlayer = false; // the date is nobody's: a change of player does not stop it
    // The last failure itself, to end with.
    auto last = std::make_shared<std::exception_ptr>();
    std::function<engine::Task<DateTime>()> attempt = [this, last]() -> engine::Task<DateTime> {
        try {
            co_return co_await FetchOnce();
        } catch (...) {
            *last = std::current_exception();
            // Rethrown after being stored, since the retry helper has to see the attempt fail.
            throw;
        }
    };
    engine::Task<RetryResult<DateTime>> fetching = RunWithRetry<DateTime>(std::move(retry), std::move(attempt));
    RetryResult<DateTime> result = co_await fetching;
    if (result.value) co_return *result.value;
    if (*last) std::rethrow_exception(*last);
    // Only reached when there is neither a value nor a stored failure, meaning no attempt ran to
    // an error.
    throw std::logic_error("No fetch attempt was made.");
}

// Shifts the last server time by the clock difference, which may be negative. If a run starts at
// clock 100.0 and its fetch answers at 101.5, the estimate for the run's start is the fetched time
// minus 1.5 seconds.
std::optional<DateTime> DayManager::EstimateAt(double unscaledTime) const {
    if (!lastServerTime_) return std::nullopt;
    const double seconds = unscaledTime - lastServerTimeAt_;
    return lastServerTime_->AddTicks(static_cast<std::int64_t>(seconds * double(DateTime::TicksPerSecond)));
}

std::optional<DateTime> DayManager::EstimatedServerTime() const { return EstimateAt(engine::Engine::Instance().time().unscaledTime); }

std::optional<DateTime> DayManager::EstimatedServerTimeAtRunStart() const { return EstimateAt(runStartedAt_); }

void DayManager::StartRun() {
    runStartedAt_ = engine::Engine::Instance().time().unscaledTime;
    // A date left from an earlier run must never be compared with this run's end.
    dateWhenRunStarted.clear();
    tomorrowsDateWhenRunStarted.clear();
    // Cleared before the fetch begins, so nobody takes the emptied date for a final answer. The
    // raised number makes any fetch still under way for an earlier run outdated.
    runStartSettled_ = false;
    engine::FireAndForget(FetchRunStart(++runStartFetch_), "Fetching the server date at run start");
}

// Fills the run-start dates if this is still the latest fetch. A failure is held back until the
// settled flag is set, then rethrown for the caller to report.
engine::Task<void> DayManager::FetchRunStart(uint64_t fetch) {
    std::exception_ptr failure;
    try {
        DateTime time = co_await FetchWithRetries();
        // A later run's fetch owns the fields now.
        if (fetch != runStartFetch_) co_return;
        dateWhenRunStarted = time.ToInvariantDate();
        tomorrowsDateWhenRunStarted = NextDayText(time);
    } catch (...) {
        failure = std::current_exception();
    }
    // Set after a failure too, otherwise code waiting for the run start to settle would wait
    // forever. An outdated fetch leaves it alone, because the newer one is still to decide it.
    if (fetch == runStartFetch_) runStartSettled_ = true;
    if (failure) std::rethrow_exception(failure);
}

engine::Task<std::string> DayManager::CompleteRun() {
    dateWhenRunCompleted.clear();
    const uint64_t fetch = ++runEndFetch_;
    try {
        DateTime time = co_await FetchWithRetries();
        const std::string date = time.ToInvariantDate();
        // Only the latest fetch writes the field, but each call still returns its own date. If a
        // second run ends while the first fetch is pending, the first caller gets its date and the
        // field waits for the second.
        if (fetch == runEndFetch_) dateWhenRunCompleted = date;
        co_return date;
    } catch (const std::exception& e) {
        Log::Error("The run's end date could not be fetched: {0}", e.what());
    }
    co_return std::string();
}

bool DayManager::CompareStartAndEndTimes() const { return dateWhenRunStarted == dateWhenRunCompleted; }

// The non-empty test on the game-open date covers all three: the other two must equal it, so an
// unknown, empty one gives false.
bool DayManager::IsRunOnGameOpenDay() const {
    return !dateWhenGameOpened.empty() && dateWhenRunStarted == dateWhenGameOpened &&
           dateWhenRunCompleted == dateWhenGameOpened;
}

engine::Task<bool> DayManager::WaitUntilFetchServerDateComplete() const { return completion_.GetTask(); }

// All checks come before the first change, so a refusal leaves the day state untouched. WeekDay
// itself is not advanced, so a second call names the same tomorrow again instead of the day after.
bool DayManager::ActivateWarpItem() {
    // Before the date is known there is no tomorrow to switch to (and the
    // level would be rebuilt from seed 0): the ticket is kept.
    const bool tomorrowsSeedKnown = !seedManager || seedManager->IsTomorrowsSeedKnown();
    if (!IsGameOpenDateKnown() || WeekDay.empty() || !tomorrowsSeedKnown) {
        Log::Warning("The warp ticket cannot be used before today's date is known.");
        return false;
    }
    TomorrowsWeekDay = IncrementWeekday(WeekDay);
    isNextDaysMapInProgress = true;
    if (MapBoard* board = engine::FindObjectOfType<MapBoard>(true)) {
        board->NameMapBoard(LeaderboardIdOf(TomorrowsWeekDay), true);
    }
    if (engine::Text* label = logoDateText.Get()) label->text = tomorrowsDateWhenGameOpened;
    return true;
}

std::string DayManager::IncrementWeekday(const std::string& currentWeekday) {
    std::optional<int> day = DateTime::WeekdayFromName(currentWeekday);
    if (!day) throw std::invalid_argument("Invalid weekday input.");
    // The remainder wraps the week: index 6 goes to 7 % 7 = 0, so Saturday is followed by Sunday
    // like any other pair.
    return DateTime::WeekdayName((*day + 1) % 7);
}

// Lower case is part of the id, while WeekDay keeps its capital for display, so ids should be
// built here and not by joining the texts elsewhere.
std::string DayManager::LeaderboardIdOf(const std::string& weekDay) { return Lower(weekDay) + LeaderboardSuffix; }

} // namespace game

DAYLILY_COMPONENT(game::DayManager) {
    d.Field("logoDateText", &game::DayManager::logoDateText);
    d.Field("seedManager", &game::DayManager::seedManager);
}
