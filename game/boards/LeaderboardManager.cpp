/*
 * Posts and reads the player's entry on the current map's board and counts the player's days in
 * the top three. The retrying operations take the player's binding first, wait in WaitForMapBoard,
 * then fix both board and player for all their attempts, so a board named meanwhile does not move
 * a post under way. Entries the service answers go into lastEntry_ together with their board,
 * which ReadReportValues compares before it shows them. In Awake a reloaded scene's copy passes
 * its references to the instance, and OnSceneLoaded and NameMapBoard redirect to that instance
 * too.
 */
#include "game/boards/LeaderboardManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ProcessSingleton.hpp"
#include "engine/core/Waits.hpp"
#include "engine/util/DateTime.hpp"
#include "engine/util/DeviceClock.hpp"
#include "game/account/Retry.hpp"
#include "game/boards/RankRewards.hpp"
#include "game/boards/RankedLists.hpp"
#include "game/daily/DayManager.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/profile/ListEntryBooking.hpp"
#include "game/profile/SaveBooking.hpp"
#include "game/profile/SaveGameManager.hpp"
#include "services/Services.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <map>
#include <utility>

namespace game {

using engine::Log;
using services::LeaderboardEntry;

namespace {

services::LeaderboardsService& Service() { return services::Services::Suite().Leaderboards(); }

// No tracker counts as a date not known, so a wait on this goes on until a scene brings one.
bool DateKnown(const DayManager* days) { return days && days->IsGameOpenDateKnown(); }

/// The scene objects of a part beside the copy go to the same part beside the instance.
template <typename Part>
void HandOver(const LeaderboardManager& copy, LeaderboardManager& instance) {
    // Either object may lack the part; then nothing is handed over and the instance's part keeps
    // what it had.
    Part* kept = instance.gameObject()->GetComponent<Part>();
    const Part* leaving = copy.gameObject()->GetComponent<Part>();
    if (kept && leaving) kept->AdoptSceneObjectsOf(*leaving);
}

constexpr const char* Top3DaysKey = "Top3Days";

// The clock's time is floored to whole days first, because a year_month_day is made from a day
// count. Empty when FromDate yields no date; GetDaysInTop3Async then books nothing.
std::string TodayUtcIsoDate() {
    const auto now = std::chrono::floor<std::chrono::days>(engine::DeviceClock::Now());
    const std::chrono::year_month_day ymd{now};
    std::optional<engine::DateTime> day =
        engine::DateTime::FromDate(int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())));
    return day ? day->ToIsoDate() : std::string();
}

} // namespace

std::string LeaderboardManager::TypeName() const { return engine::RegisteredTypeName(*this); }

// The hand-over runs before the claim, while this copy's object and its parts are still there to
// read from.
void LeaderboardManager::Awake() {
    // A copy comes with every reload of the scene, with that scene's references.
    if (instance_ && instance_.Get() != this) {
        // Clears only the tomorrow flag. leaderboardId keeps the earlier scene's board until the
        // new tracker names one, which is why the operations wait for the date before they read
        // it.
        instance_->OnSceneLoaded();
        instance_->dayManager = dayManager;
        HandOver<RankedLists>(*this, *instance_);
        HandOver<RankRewards>(*this, *instance_);
    }
    engine::ClaimProcessInstance(*this, instance_);
}

void LeaderboardManager::OnSceneLoaded() {
    // Before any Awake there is no instance yet, so the call lands on this object, which may be
    // the one that becomes the instance.
    LeaderboardManager* boards = instance_ ? instance_.Get() : this;
    boards->tomorrowsMap_ = false;
}

void LeaderboardManager::NameMapBoard(std::string board, bool tomorrowsMap) {
    LeaderboardManager* boards = instance_ ? instance_.Get() : this;
    // Board and flag change together, without a suspension between them, so no coroutine sees
    // tomorrow's flag with today's board.
    boards->leaderboardId = std::move(board);
    boards->tomorrowsMap_ = tomorrowsMap;
}

void LeaderboardManager::OnDestroy() {
    // A copy is destroyed while the instance lives on; without this test its end would clear the
    // reference to the instance.
    if (instance_.Get() == this) instance_.Reset();
}

DayManager* LeaderboardManager::CurrentDayManager() const {
    // A tracker of an earlier scene is gone with its scene: the reference is
    // empty then, never stale.
    if (DayManager* days = dayManager.Get()) return days;
    // Searched anew on each call with an empty reference; the result is not stored.
    return engine::FindObjectOfType<DayManager>(true);
}

engine::Task<std::string> LeaderboardManager::WaitForMapBoard() {
    if (!DateKnown(CurrentDayManager())) {
        // The condition asks for the tracker on each check instead of holding a pointer, so after
        // a reload it looks at the new scene's tracker.
        co_await engine::WaitUntil{[this] { return DateKnown(CurrentDayManager()); }};
    }
    // Read after the wait, never before it: until then the name may be "Debug" or an earlier
    // scene's board.
    co_return leaderboardId;
}

// Holds one entry only. An answer from another board replaces it, and the board's name kept beside
// it tells the two apart.
void LeaderboardManager::Remember(const std::string& board, const LeaderboardEntry& entry) {
    lastEntry_ = KnownEntry{board, entry};
}

// Makes one attempt. A LeaderboardsException is logged and rethrown as the same exception, so a
// caller can still tell its type; any other exception passes through without a log line here.
// Remember runs only after the service has answered.
engine::Task<LeaderboardEntry> LeaderboardManager::PostScoreTo(std::string board, int score) {
    std::exception_ptr failure;
    try {
        engine::Task<LeaderboardEntry> adding = Service().AddPlayerScore(board, static_cast<double>(score));
        LeaderboardEntry entry = co_await adding;
        Log::Info("Score posted to the leaderboard.");
        Remember(board, entry);
        co_return entry;
    } catch (const services::LeaderboardsException&) {
        failure = std::current_exception();
    }
    Log::Error("Error posting score: " + engine::DescribeException(failure));
    std::rethrow_exception(failure);
}

// Neither waits for the date nor retries: called before a board is named, it posts to "Debug".
engine::Task<LeaderboardEntry> LeaderboardManager::PostScore(int score) { return PostScoreTo(leaderboardId, score); }

engine::Task<void> LeaderboardManager::PostScoreWithRetry(int score, int maxRetries, int delayMilliseconds) {
    // Taken before the wait, which can be long, so the score stays bound to the player of the call
    // and not to whoever is current when the date arrives.
    PlayerBinding player = PlayerBinding::Current();
    const std::string board = co_await WaitForMapBoard();
    engine::Task<void> posting = PostScoreWithRetryTo(board, score, maxRetries, delayMilliseconds, std::move(player));
    co_await posting;
}

engine::Task<void> LeaderboardManager::PostScoreWithRetryTo(std::string board, int score, int maxRetries,
                                                            int delayMilliseconds, PlayerBinding player) {
    // In the lines {0} is the attempt's number and {1} the failure. With maxRetries 3 and
    // delayMilliseconds 1000 there are up to three attempts a second apart, and any kind of
    // failure uses one up.
    RetryPolicy retry{maxRetries, delayMilliseconds, CountedFailures::Any,
                           {"Score posted successfully on attempt {0}", "Post score attempt {0} failed: {1}",
                            "Failed to post score after multiple attempts."},
                           {}, "the post of the score " + std::to_string(score), std::move(player)};
    // With no attempt allowed, the final line is logged here and nothing is posted. This must stay
    // ahead of the std::move of retry below, which gives its lines away.
    if (maxRetries <= 0) {
        Log::Error(retry.lines.final);
        co_return;
    }
    // Board and score are captured by value, so each attempt posts the same pair even if
    // leaderboardId changes between attempts.
    std::function<engine::Task<LeaderboardEntry>()> attempt = [this, board, score] { return PostScoreTo(board, score); };
    engine::Task<RetryResult<LeaderboardEntry>> posting =
        RunWithRetry<LeaderboardEntry>(std::move(retry), std::move(attempt));
    // The result is not looked at: PostScoreTo has already remembered a successful entry, and
    // running out of attempts is no error for the caller.
    co_await posting;
}

engine::Task<void> LeaderboardManager::PostDefaultScoreWithRetry(int maxRetries, int delayMilliseconds) {
    PlayerBinding player = PlayerBinding::Current();
    const std::string board = co_await WaitForMapBoard();
    engine::Task<void> posting = PostDefaultScoreTo(board, maxRetries, delayMilliseconds, std::move(player));
    co_await posting;
}

// Takes the board instead of waiting for one, so that the entry check can post to the very board
// it found without an entry.
engine::Task<void> LeaderboardManager::PostDefaultScoreTo(std::string board, int maxRetries, int delayMilliseconds,
                                                          PlayerBinding player) {
    RetryPolicy retry{maxRetries, delayMilliseconds, CountedFailures::LeaderboardService,
                           {"Default score posted successfully on attempt {0}. {1}",
                            "Attempt {0} to post default score failed: {1}",
                            "Failed to post default score after maximum retries."},
                           board, "the default score's post", std::move(player)};
    // Calls the service directly, not through PostScoreTo, so the failure lines come from the
    // retry policy alone and the entry is remembered once, after the loop.
    std::function<engine::Task<LeaderboardEntry>()> attempt = [board] { return Service().AddPlayerScore(board, 0.0); };
    engine::Task<RetryResult<LeaderboardEntry>> posting =
        RunWithRetry<LeaderboardEntry>(std::move(retry), std::move(attempt));
    RetryResult<LeaderboardEntry> result = co_await posting;
    if (result.value) Remember(board, *result.value);
}

engine::Task<void> LeaderboardManager::GetScoreAndPostDefaultIfNeededWithRetry(int maxRetries, int delayMilliseconds) {
    // Copied, not moved, into the policy: the default post further down needs the same binding.
    const PlayerBinding player = PlayerBinding::Current();
    const std::string board = co_await WaitForMapBoard();
    RetryPolicy retry{maxRetries, delayMilliseconds, CountedFailures::LeaderboardService,
                           {"Successfully fetched player score on attempt {0}.",
                            "Attempt {0} to fetch player score failed: {1}",
                            "Failed to fetch player score and post default score after maximum retries."},
                           {}, "the check of the player's entry", player};
    // The service's answer for a player without an entry: no use asking again.
    StopAfterFailure entryMissing = [](const std::string& message) {
        // Looks for the text anywhere in the message, with matching case. A match ends the retries
        // as RetryEnd::Stopped, which sets a missing entry apart from attempts that ran out.
        return message.find(EntryNotFoundText) != std::string::npos;
    };
    std::function<engine::Task<LeaderboardEntry>()> attempt = [board] { return Service().GetPlayerScore(board); };
    engine::Task<RetryResult<LeaderboardEntry>> checking =
        RunWithRetry<LeaderboardEntry>(std::move(retry), std::move(attempt), std::move(entryMissing));
    RetryResult<LeaderboardEntry> result = co_await checking;
    if (result.value) {
        // Only a confirmed missing entry leads to the default post. When the attempts ran out it
        // is unknown whether an entry exists, so nothing is posted.
        Remember(board, *result.value);
    } else if (result.end == RetryEnd::Stopped) {
        Log::Info("Leaderboard entry not found, posting default score.");
        engine::Task<void> posting = PostDefaultScoreTo(board, maxRetries, delayMilliseconds, player);
        co_await posting;
    }
}

// Loads the stored days, waits for the day's board, then looks for the player among its first
// three rows. With four stored days and today not among them, a top-three place returns 5 once
// today is booked, else 4. A failure after the load is logged and the stored count is still
// returned.
engine::Task<int> LeaderboardManager::GetDaysInTop3Async() {
    SaveGameManager* store = SaveGameManager::Instance();
    if (!store) co_return 0;
    CloudLoadResult<std::vector<std::string>> loaded = co_await store->LoadListFromCloudChecked(Top3DaysKey);
    if (loaded.IsFailed()) {
        // Unknown is not empty: writing now would wipe the stored days.
        Log::Error("Error tracking top 3 days: \"Top3Days\" could not be read: " + loaded.error);
        co_return 0;
    }
    std::vector<std::string> days = std::move(loaded.value);
    // Absent means the read worked and there is no list yet, so storing an empty one overwrites
    // nothing.
    if (loaded.IsAbsent()) {
        std::map<std::string, std::string> empty{{Top3DaysKey, "[]"}};
        BookingQueue::Ensure().Add(std::make_unique<SaveBooking>(std::move(empty)));
    }
    // The profile waits for this count, so a day that never comes ends the wait too.
    // (A named wait at function scope: GCC 12 frees a temporary one of a nested block twice.)
    engine::WaitUntil dayOver([this] {
        DayManager* tracker = CurrentDayManager();
        return !tracker || tracker->IsGameOpenFetchOver();
    });
    co_await dayOver;
    try {
        // Fetched again, since the scene may have changed during the wait. The wait also ends
        // without a date, and leaderboardId must not be used then; the throw leads to the catch
        // below, which keeps the stored count.
        DayManager* tracker = CurrentDayManager();
        if (!tracker || !tracker->IsGameOpenDateKnown()) throw std::runtime_error("the day's board is not known.");
        const std::string board = leaderboardId;
        engine::Task<services::LeaderboardScoresPage> reading =
            services::Services::Suite().Leaderboards().GetScores(board, 0, 3);
        services::LeaderboardScoresPage top = co_await reading;
        const std::string me = services::Services::Suite().Authentication().PlayerId();
        const std::string today = TodayUtcIsoDate();
        const bool inTop3 = std::any_of(top.Results.begin(), top.Results.end(),
                                        [&](const services::LeaderboardEntry& e) { return e.PlayerId == me; });
        // An empty id must not match an entry whose id is empty too, and a day already in the list
        // is not counted twice. The count grows only if the queue accepts the booking.
        if (inTop3 && !me.empty() && !today.empty() && std::find(days.begin(), days.end(), today) == days.end()) {
            // Booked: a day in the top three is not lost to a failed save.
            if (BookingQueue::Ensure().Add(std::make_unique<ListEntryBooking>(Top3DaysKey, today))) days.push_back(today);
        }
    } catch (const std::exception& e) {
        Log::Error(std::string("Error tracking top 3 days: ") + e.what());
    }
    co_return static_cast<int>(days.size());
}

std::optional<BoardReportValues> LeaderboardManager::ReadReportValues() {
    LeaderboardManager* boards = Instance();
    if (!boards) return std::nullopt;
    BoardReportValues values{boards->leaderboardId, std::nullopt};
    // After a switch to another board the remembered rank belongs to the old one, so the report
    // then shows the new id without an entry.
    if (boards->lastEntry_ && boards->lastEntry_->board == boards->leaderboardId) {
        values.entry = BoardReportValues::Entry{boards->lastEntry_->entry.Rank, boards->lastEntry_->entry.Score};
    }
    return values;
}

} // namespace game

// Only these two fields come from content. tomorrowsMap_ and lastEntry_ are run-time state and
// start empty with each new object.
DAYLILY_COMPONENT(game::LeaderboardManager) {
    using L = game::LeaderboardManager;
    d.Field("leaderboardId", &L::leaderboardId);
    d.Field("dayManager", &L::dayManager);
}
