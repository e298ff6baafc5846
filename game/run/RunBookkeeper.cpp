#include "game/run/RunBookkeeper.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ProcessSingleton.hpp"
#include "engine/core/Waits.hpp"
#include "engine/util/DateTime.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/profile/DayBestBooking.hpp"
#include "game/daily/DayManager.hpp"
#include "game/profile/DeathCounter.hpp"
#include "game/profile/JumpCount.hpp"
#include "game/profile/Wallet.hpp"
#include "game/boards/LeaderboardManager.hpp"
#include "game/boards/RankedLists.hpp"
#include "game/profile/NumberBooking.hpp"
#include "game/ghosts/PositionLoggerForDemo.hpp"
#include "game/ghosts/ReplayManagerCloud.hpp"
#include "game/run/GameOverScript.hpp"

#include <algorithm>
#include <exception>
#include <utility>

namespace game {

/// How far the run's day booking has gone, as this process sees it.
struct DayProgress {
    std::string bookingId;
    bool decided = false;
    bool posting = false;
    bool posted = false;
    bool looks = false;
    std::string branch;
};

namespace {

using engine::Log;

constexpr int kRetries = 3;
constexpr int kRetryDelayMilliseconds = 1000;

engine::Task<void> CopyRunDates(std::shared_ptr<RunDates> dates, engine::Ref<DayManager> days,
                                engine::Task<std::string> runEnd) {
    if (days && !days->IsRunStartSettled()) {
        co_await engine::WaitUntil([&days] { return !days || days->IsRunStartSettled(); });
    }
    if (DayManager* d = days.Get()) {
        dates->start = d->dateWhenRunStarted;
        dates->tomorrow = d->tomorrowsDateWhenRunStarted;
        dates->map = d->dateWhenGameOpened;
    }
    dates->startKnown = true;
    // The end fetch belongs to the tracker: it never answers once the tracker has gone.
    if (runEnd.IsValid() && !runEnd.IsCompleted()) {
        co_await engine::WaitUntil([&days, &runEnd] { return runEnd.IsCompleted() || !days; });
    }
    if (runEnd.IsCompleted() && !runEnd.IsFaulted()) dates->end = runEnd.Result();
    dates->endKnown = true;
}

/// The weekday board of a date ("MM/dd/yyyy"); empty for a date that does not parse.
std::string BoardOf(const std::string& date) {
    std::optional<engine::DateTime> day = engine::DateTime::ParseInvariantDate(date);
    return day ? DayManager::LeaderboardIdOf(day->DayOfWeekName()) : std::string();
}

} // namespace

std::string RunBookkeeper::TypeName() const { return engine::RegisteredTypeName(*this); }

std::shared_ptr<RunDates> RunDates::Watch(engine::Ref<DayManager> days, engine::Task<std::string> runEnd) {
    auto dates = std::make_shared<RunDates>();
    if (DayManager* d = days.Get()) {
        dates->map = d->dateWhenGameOpened;
        // In case the fetches fail (the server away): the days they would have told.
        if (std::optional<engine::DateTime> start = d->EstimatedServerTimeAtRunStart()) {
            dates->startEstimate = start->ToInvariantDate();
            if (std::optional<engine::DateTime> next = start->AddDays(1)) dates->tomorrowEstimate = next->ToInvariantDate();
        }
        if (std::optional<engine::DateTime> now = d->EstimatedServerTime()) dates->endEstimate = now->ToInvariantDate();
    }
    engine::FireAndForget(CopyRunDates(dates, std::move(days), std::move(runEnd)), "Keeping the run's dates");
    return dates;
}

void RunBookkeeper::Awake() { engine::ClaimProcessInstance(*this, instance_); }

RunBookkeeper& RunBookkeeper::Ensure() {
    if (RunBookkeeper* keeper = Instance()) return *keeper;
    return *engine::GameObject::Create("RunBookkeeper")->AddComponent<RunBookkeeper>();
}

bool RunBookkeeper::IsIdle() { return (!instance_ || instance_->following_ == 0) && BookingQueue::IsIdle(); }

std::shared_ptr<const RunOutcome> RunBookkeeper::Book(RunResults run) {
    auto outcome = std::make_shared<RunOutcome>();
    // The device's own count, at once.
    if (DeathCounter* deaths = run.deaths.Get()) {
        deaths->PlayerDied();
    } else {
        DeathCounter::CountDeath();
    }

    std::vector<std::unique_ptr<Booking>> bookings;
    // The run's experience: what this death adds to what an earlier death of
    // the same run booked. A total that could not be read is never needed.
    // (Booked at every death, as the total is saved at every death screen: a
    // first run without a score stores the total all the same.)
    bookings.push_back(NumberBooking::Add("totalCollectedScore", std::max(0, run.score - run.scoreBookedBefore)));
    if (run.score > 0) bookings.push_back(NumberBooking::Raise("OverallHighScore", run.score));

    // The day's best: on the run's day as fetched, or as estimated when the fetch failed.
    const RunDates& dates = *run.dates;
    const std::string fetchedDate = run.tomorrowsMap ? dates.tomorrow : dates.start;
    const std::string date =
        !fetchedDate.empty() ? fetchedDate : (run.tomorrowsMap ? dates.tomorrowEstimate : dates.startEstimate);
    std::shared_ptr<DayProgress> day;
    if (date.empty()) {
        Log::Error("The run's date is not known, so the score {0} is not booked for the day.", run.score);
        outcome->branch = run.tomorrowsMap ? "tomorrow" : "dayChanged";
    } else {
        if (GameOverScript* screen = run.screen.Get()) screen->ShowBoardDate(date);
        DayBestBooking::Run bid;
        bid.map = run.tomorrowsMap ? DayBestBooking::Map::Tomorrow : DayBestBooking::Map::Today;
        bid.score = run.score;
        bid.date = date;
        bid.endDate = !dates.end.empty() ? dates.end : dates.endEstimate;
        bid.mapDate = dates.map;
        bid.board = BoardOf(date);
        bid.skin = run.skinSprite;
        bid.costume = run.costumeSprite;
        if (PositionLoggerForDemo* recorder = run.recorder.Get()) {
            ReplayData record = recorder->RecordForUpload(run.tomorrowsMap);
            bid.ghostSamples = record.Count();
            bid.ghostJson = record.ToJson();
        }
        auto booking = std::make_unique<DayBestBooking>(std::move(bid));
        day = std::make_shared<DayProgress>();
        DayBestBooking::Watch watch;
        const bool tomorrow = run.tomorrowsMap;
        watch.decided = [outcome, day](const std::string& branch) {
            outcome->branch = branch;
            day->branch = branch;
            day->decided = true;
        };
        engine::Ref<GameOverScript> screen = run.screen;
        const int score = run.score;
        watch.bestRead = [screen, score](int storedBest) {
            if (GameOverScript* shown = screen.Get()) shown->ShowDailyBest(storedBest, score);
        };
        watch.posting = [outcome, day](int score) {
            outcome->posted = score;
            day->posting = true;
        };
        watch.posted = [day](const std::string& board, const services::LeaderboardEntry& entry) {
            day->posted = true;
            if (LeaderboardManager* boards = LeaderboardManager::Instance()) boards->Remember(board, entry);
        };
        watch.uploading = [outcome](const std::string& which, const std::string& key, std::size_t samples) {
            outcome->ghostUpload = which;
            if (ReplayManagerCloud* replays = ReplayManagerCloud::Instance()) replays->NoteUpload(key, samples);
        };
        watch.uploaded = [](bool ok) {
            if (ReplayManagerCloud* replays = ReplayManagerCloud::Instance()) replays->NoteUploadEnd(ok);
        };
        watch.savingLooks = [outcome, day] {
            outcome->looksSaved = true;
            day->looks = true;
        };
        std::shared_ptr<RunDates> watched = run.dates;
        watch.ready = [watched] { return watched->startKnown && watched->endKnown; };
        watch.refine = [watched, tomorrow](DayBestBooking& self) {
            self.SetDates(tomorrow ? watched->tomorrow : watched->start, watched->end);
        };
        booking->SetWatch(std::move(watch));
        bookings.push_back(std::move(booking));
    }
    // The run's coins and jumps were only in memory until now.
    if (run.profile) {
        if (std::unique_ptr<Booking> coins = Wallet::TakeCoinChange(*run.profile)) {
            bookings.push_back(std::move(coins));
        }
        if (std::unique_ptr<Booking> jumps = JumpCount::TakeJumpsChange(*run.profile)) {
            bookings.push_back(std::move(jumps));
        }
    }
    std::vector<std::string> ids;
    for (auto& booking : bookings) {
        booking->id = BookingRequestId();
        ids.push_back(booking->id);
        if (day && std::string(booking->Kind()) == DayBestBooking::KindName) day->bookingId = booking->id;
    }
    if (BookingQueue::Ensure().Add(std::move(bookings))) {
        Log::Info("The run's results are kept on this device until the server has them.");
    } else {
        Log::Error("The run's results could not be kept on this device.");
    }
    ++following_;
    engine::FireAndForget(FollowRun(std::move(run), outcome, day, std::move(ids)), "Following the run's bookings");
    return outcome;
}

engine::Task<void> RunBookkeeper::FollowRun(RunResults run, std::shared_ptr<RunOutcome> outcome,
                                            std::shared_ptr<DayProgress> day, std::vector<std::string> bookings) {
    try {
        // The rank and the list come once the day's booking has decided and its
        // post has gone, or at once while the bookings wait for the server.
        auto dayDone = [&day] {
            if (!day) return true;
            BookingQueue* queue = BookingQueue::Instance();
            const bool pending = queue && queue->IsPending(day->bookingId);
            return !pending || (day->decided && (!day->posting || day->posted));
        };
        engine::WaitUntil screenPart([&] {
            BookingQueue* queue = BookingQueue::Instance();
            return dayDone() || !run.screen || (queue && queue->WaitingForServer());
        });
        co_await screenPart;
        // Shown while the server is away, the list is empty: it is shown again once the day's booking is through.
        const bool early = !dayDone();
        try {
            co_await ShowResult(run, day.get(), *outcome);
        } catch (const std::exception& e) {
            // A request that did not get through (the server away): the list stays as it was.
            Log::Warning("The death screen's rank and list could not be shown: {0}", e.what());
        }
        if (early && run.screen) {
            engine::WaitUntil back([&] { return dayDone() || !run.screen; });
            co_await back;
            co_await ShowResult(run, day.get(), *outcome);
        }
        engine::WaitUntil through([&bookings] {
            BookingQueue* queue = BookingQueue::Instance();
            if (!queue) return true;
            for (const std::string& id : bookings) {
                if (queue->IsPending(id)) return false;
            }
            return true;
        });
        co_await through;
    } catch (const std::exception& e) {
        Log::Error("Following the run's bookings stopped: {0}", e.what());
    }
    outcome->finished = true;
    --following_;
}

engine::Task<void> RunBookkeeper::ShowResult(RunResults& run, const DayProgress* day, const RunOutcome& outcome) {
    if (!run.screen) co_return;
    const std::string branch = day ? day->branch : outcome.branch;
    if (run.tomorrowsMap) {
        // A first run of tomorrow's map without a score shows no list.
        if (!(day && day->decided && !day->looks)) co_await ShowRankAndList(run, true, true);
    } else if (branch == "firstZero") {
        co_await ShowRankAndList(run, false, false);
    } else if (branch != "dayChanged") {
        co_await ShowRankAndList(run, true, false);
    }
}

engine::Task<void> RunBookkeeper::ShowRankAndList(RunResults& run, bool rank, bool plainList) {
    // Both are shown on the run's death screen: once it has gone there is nothing to fill.
    RankedLists* lists = RankedLists::Instance();
    if (!lists || !run.screen) co_return;
    if (rank) {
        co_await WhileTheScreenIsThere(run, lists->GetCurrentPlayerScoreAndNameWithRetry(kRetries,
                                                                                         kRetryDelayMilliseconds));
        lists = RankedLists::Instance();
        if (!lists || !run.screen) co_return;
    }
    engine::Task<void> list = plainList ? lists->FetchScoresOnDeathWithRetry(kRetries, kRetryDelayMilliseconds)
                                        : lists->FetchScoresOnDeathWithScroll(kRetries, kRetryDelayMilliseconds);
    co_await WhileTheScreenIsThere(run, std::move(list));
}

engine::Task<void> RunBookkeeper::WhileTheScreenIsThere(RunResults& run, engine::Task<void> task) {
    if (!task.IsCompleted()) {
        co_await engine::WaitUntil([&task, &run] { return task.IsCompleted() || !run.screen; });
    }
    if (task.IsCompleted()) task.Result();
}

} // namespace game

DAYLILY_COMPONENT(game::RunBookkeeper) {}
