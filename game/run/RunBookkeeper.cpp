#include "game/run/RunBookkeeper.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ProcessSingleton.hpp"
#include "engine/core/Waits.hpp"
#include "game/backend/DayManager.hpp"
#include "game/backend/DeathCounter.hpp"
#include "game/backend/InventoryManager.hpp"
#include "game/backend/LeaderboardManager.hpp"
#include "game/backend/Retry.hpp"
#include "game/backend/SaveGameManager.hpp"
#include "game/backend/SavedNumber.hpp"
#include "game/replay/PositionLoggerForDemo.hpp"
#include "game/run/GameOverScript.hpp"
#include "services/Services.hpp"
#include "services/cloudsave/CloudSaveException.hpp"

#include <exception>
#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace game {

namespace {

using engine::Log;

constexpr int kRetries = 3;
constexpr int kRetryDelayMilliseconds = 1000;

/// A saved number as the death screen reads it: missing or not a number is 0;
/// a read that failed is told apart, since writing over it would lose data.
struct LoadedNumber {
    bool failed = false;
    /// Stored as a decimal number.
    bool present = false;
    int value = 0;
};

engine::Task<LoadedNumber> LoadNumber(std::string key) {
    SaveGameManager* store = SaveGameManager::Instance();
    if (!store) {
        Log::Error("Cannot load {0}: there is no cloud save manager.", key);
        co_return LoadedNumber{true, false, 0};
    }
    CloudLoadResult<std::string> result = co_await store->LoadDataWithRetryChecked(key, kRetries, kRetryDelayMilliseconds);
    if (result.IsFailed()) co_return LoadedNumber{true, false, 0};
    std::optional<int> number = result.IsPresent() ? SavedNumber::ParseInt(result.value) : std::nullopt;
    co_return LoadedNumber{false, number.has_value(), number.value_or(0)};
}

/// A saved text (a date), or nothing when absent; `failed` when the read failed.
struct LoadedText {
    bool failed = false;
    std::optional<std::string> value;
};

engine::Task<LoadedText> LoadText(std::string key) {
    SaveGameManager* store = SaveGameManager::Instance();
    if (!store) co_return LoadedText{true, std::nullopt};
    CloudLoadResult<std::string> result = co_await store->LoadDataWithRetryChecked(key, kRetries, kRetryDelayMilliseconds);
    if (result.IsFailed()) co_return LoadedText{true, std::nullopt};
    if (!result.IsPresent()) co_return LoadedText{false, std::nullopt};
    co_return LoadedText{false, std::move(result.value)};
}

/// The keys of one result, stored together or not at all.
using Entries = std::map<std::string, std::string>;

engine::Task<void> SaveTogether(Entries data) {
    if (SaveGameManager* store = SaveGameManager::Instance()) {
        co_await store->SaveDataWithRetry(std::move(data), kRetries, kRetryDelayMilliseconds);
    } else {
        Log::Error("Cannot save the run's results: there is no cloud save manager.");
    }
}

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

engine::Task<void> WaitForRunStart(const std::shared_ptr<RunDates>& dates) {
    if (!dates->startKnown) co_await engine::WaitUntil([&dates] { return dates->startKnown; });
}

engine::Task<void> WaitForRunEnd(const std::shared_ptr<RunDates>& dates) {
    if (!dates->endKnown) co_await engine::WaitUntil([&dates] { return dates->endKnown; });
}

const char* TrueOrFalse(bool value) { return value ? "True" : "False"; }

} // namespace

std::string RunBookkeeper::TypeName() const { return engine::RegisteredTypeName(*this); }

std::shared_ptr<RunDates> RunDates::Watch(engine::Ref<DayManager> days, engine::Task<std::string> runEnd) {
    auto dates = std::make_shared<RunDates>();
    engine::FireAndForget(CopyRunDates(dates, std::move(days), std::move(runEnd)), "Keeping the run's dates");
    return dates;
}

void RunBookkeeper::Awake() { engine::ClaimProcessInstance(*this, instance_); }

RunBookkeeper& RunBookkeeper::Ensure() {
    if (RunBookkeeper* keeper = Instance()) return *keeper;
    return *engine::GameObject::Create("RunBookkeeper")->AddComponent<RunBookkeeper>();
}

std::shared_ptr<const RunOutcome> RunBookkeeper::Book(RunResults run) {
    auto outcome = std::make_shared<RunOutcome>();
    ++pending_;
    last_ = BookAfter(last_, std::move(run), outcome);
    return outcome;
}

engine::Task<void> RunBookkeeper::BookAfter(engine::Task<void> previous, RunResults run,
                                            std::shared_ptr<RunOutcome> outcome) {
    // The earlier death's values must not land after this one's.
    if (!previous.IsCompleted()) co_await engine::WaitUntil([&previous] { return previous.IsCompleted(); });
    try {
        co_await BookRun(run, *outcome);
    } catch (const std::exception& e) {
        Log::Error("Booking the run's results stopped: {0}", e.what());
    }
    // Whatever happened above, the run's coins, jumps and death are booked.
    try {
        co_await BookTail(run);
    } catch (const std::exception& e) {
        Log::Error("Booking the run's coins, jumps and death failed: {0}", e.what());
    }
    outcome->finished = true;
    --pending_;
}

engine::Task<void> RunBookkeeper::BookRun(RunResults& run, RunOutcome& outcome) {
    // The experience total, unless the profile could not read it: S alone
    // would replace the player's whole experience.
    const int newTotal = run.totalCollectedScore + run.score;
    if (!run.totalCollectedScoreLoaded) {
        Log::Error("The experience total could not be loaded, so the total {0} is not saved.", newTotal);
    } else if (SaveGameManager* store = SaveGameManager::Instance()) {
        co_await store->SaveData("totalCollectedScore", std::to_string(newTotal));
    }

    LoadedNumber overall = co_await LoadNumber("OverallHighScore");
    if (overall.present) {
        Log::Info("Loaded overall high score from cloud: {0}", overall.value);
    } else if (!overall.failed) {
        Log::Info("No overall high score found, starting fresh.");
    }

    if (run.tomorrowsMap) {
        co_await BookTomorrow(run, outcome, overall.value, !overall.failed);
    } else {
        co_await BookToday(run, outcome, overall.value, !overall.failed);
    }
}

engine::Task<void> RunBookkeeper::BookOverallBest(int score, int overallBest, bool overallKnown) {
    if (!overallKnown) {
        Log::Error("The overall high score could not be loaded, so the score {0} is not saved as one.", score);
        co_return;
    }
    if (score > overallBest) {
        Log::Info("New overall score {0} is higher than saved score {1}. Saving the new score.", score, overallBest);
        Entries best;
        best["OverallHighScore"] = std::to_string(score);
        co_await SaveTogether(std::move(best));
    } else {
        Log::Info("Current overall score {0} is not higher than the saved score {1}. No save necessary.", score,
                  overallBest);
    }
}

engine::Task<void> RunBookkeeper::BookToday(RunResults& run, RunOutcome& outcome, int overallBest,
                                            bool overallKnown) {
    const int score = run.score;
    // The run's date is used only once its fetch is over: an empty date is unknown.
    co_await WaitForRunStart(run.dates);
    const std::string runDate = run.dates->start;
    const std::string mapDate = run.dates->map;
    if (GameOverScript* screen = run.screen.Get()) screen->ShowBoardDate(runDate);

    LoadedNumber best = co_await LoadNumber("DailyHighScore");
    if (best.present) Log::Info("Loaded daily high score from cloud: {0}", best.value);
    LoadedText bestDate = co_await LoadText("DailyHighScoreDate");
    int dailyBest = best.value;
    if (!bestDate.failed && bestDate.value.value_or("") != runDate) {
        Log::Info("New day detected. Resetting daily high score.");
        dailyBest = 0;
    }
    // An unread best (or date) may be higher than this run: nothing is booked
    // as the day's best on its strength.
    const bool bestKnown = !best.failed && !bestDate.failed;
    if (GameOverScript* screen = run.screen.Get(); screen && bestKnown) screen->ShowDailyBest(dailyBest, score);

    co_await BookOverallBest(score, overallBest, overallKnown);

    if (!bestKnown) {
        Log::Error("The daily high score could not be loaded, so the score {0} is not booked for the day.", score);
        outcome.branch = "noBest";
        SaveLooks(run, outcome);
        co_await ShowRankAndList(run, true, false);
        co_return;
    }

    const bool newBest = score > dailyBest;
    const bool firstZero = score == 0 && dailyBest == 0;
    if (newBest || firstZero) {
        // The day check waits for this run's own end date.
        co_await WaitForRunEnd(run.dates);
        const std::string endDate = run.dates->end;
        Log::Info(runDate);
        Log::Info(endDate);
        Log::Info(TrueOrFalse(runDate == endDate));
        // Start and end both on the day of the scene's map, all three known: a
        // run started just after midnight on the old map is no run of the new day.
        const bool sameDay = !mapDate.empty() && runDate == mapDate && endDate == mapDate;
        if (!sameDay) {
            if (newBest) Log::Info("MAP HAS CHANGED DURING RUN! LOAD THE NEW MAP!");
            outcome.branch = "dayChanged";
            co_return;
        }
        if (newBest) {
            outcome.branch = "newBest";
            Log::Info("New daily score {0} is higher than saved daily score {1}. Saving the new daily score.", score,
                      dailyBest);
        } else {
            outcome.branch = "firstZero";
        }
        // The best and its date stand or fall together.
        Entries best;
        best["DailyHighScore"] = std::to_string(score);
        best["DailyHighScoreDate"] = runDate;
        co_await SaveTogether(std::move(best));
        co_await PostScore(run, score, outcome);
        if (newBest) {
            UploadGhost(run, outcome, "today");
            SaveLooks(run, outcome);
        }
        // A first run without a score shows the list but no rank of its own.
        co_await ShowRankAndList(run, newBest, false);
        co_return;
    }

    outcome.branch = "noBest";
    Log::Info("Current daily score {0} is not higher than the saved daily score {1}. No save necessary.", score,
              dailyBest);
    SaveLooks(run, outcome);
    co_await ShowRankAndList(run, true, false);
}

engine::Task<void> RunBookkeeper::BookTomorrow(RunResults& run, RunOutcome& outcome, int overallBest,
                                               bool overallKnown) {
    const int score = run.score;
    outcome.branch = "tomorrow";
    co_await WaitForRunStart(run.dates);
    const std::string tomorrow = run.dates->tomorrow;
    if (GameOverScript* screen = run.screen.Get()) screen->ShowBoardDate(tomorrow);

    LoadedNumber best = co_await LoadNumber("TomorrowHighScore");
    if (best.present) Log::Info("Loaded tomorrow high score from cloud: {0}", best.value);
    LoadedText bestDate = co_await LoadText("TomorrowHighScoreDate");
    int tomorrowBest = best.value;
    if (!bestDate.failed && bestDate.value.value_or("") != tomorrow) {
        Log::Info("New day detected. Resetting daily high score.");
        tomorrowBest = 0;
    }
    if (GameOverScript* screen = run.screen.Get(); screen && !best.failed && !bestDate.failed)
        screen->ShowDailyBest(tomorrowBest, score);

    co_await BookOverallBest(score, overallBest, overallKnown);

    if (tomorrow.empty()) {
        Log::Error("The run's date is not known, so the score {0} is not booked for tomorrow's map.", score);
        co_return;
    }
    if (best.failed || bestDate.failed) {
        Log::Error("Tomorrow's high score could not be loaded, so the score {0} is not booked for tomorrow's map.",
                   score);
        SaveLooks(run, outcome);
        co_await ShowRankAndList(run, true, true);
        co_return;
    }
    Entries newBest;
    newBest["TomorrowHighScore"] = std::to_string(score);
    newBest["TomorrowHighScoreDate"] = tomorrow;
    if (score > tomorrowBest) {
        Log::Info("New tomorrow score {0} is higher than saved tomorrow score {1}. Saving the new tomorrow score.",
                  score, tomorrowBest);
        co_await SaveTogether(std::move(newBest));
        co_await PostScore(run, score, outcome);
        UploadGhost(run, outcome, "tomorrow");
        SaveLooks(run, outcome);
        co_await ShowRankAndList(run, true, true);
    } else if (score == 0 && tomorrowBest == 0) {
        co_await SaveTogether(std::move(newBest));
        co_await PostScore(run, 0, outcome);
    } else {
        Log::Info("Current tomorrow score {0} is not higher than the saved tomorrow score {1}. No save necessary.",
                  score, tomorrowBest);
        SaveLooks(run, outcome);
        co_await ShowRankAndList(run, true, true);
    }
}

engine::Task<void> RunBookkeeper::PostScore(RunResults& run, int score, RunOutcome& outcome) {
    LeaderboardManager* boards = LeaderboardManager::Instance();
    if (!boards) {
        Log::Error("The score {0} is not posted: there is no leaderboard manager.", score);
        co_return;
    }
    outcome.posted = score;
    // The manager outlives the scene, so the post goes on after a restart; the
    // booking waits for it only while the run's scene is there (a new scene
    // whose date never arrives would hold its board back for good).
    engine::Task<void> posting = run.board.empty()
                                     ? boards->PostScoreWithRetry(score, kRetries, kRetryDelayMilliseconds)
                                     : boards->PostScoreWithRetry(run.board, score, kRetries, kRetryDelayMilliseconds);
    co_await WhileTheScreenIsThere(run, std::move(posting));
}

engine::Task<void> RunBookkeeper::WhileTheScreenIsThere(RunResults& run, engine::Task<void> task) {
    if (!task.IsCompleted()) {
        co_await engine::WaitUntil([&task, &run] { return task.IsCompleted() || !run.screen; });
    }
    if (task.IsCompleted()) task.Result();
}

engine::Task<void> RunBookkeeper::ShowRankAndList(RunResults& run, bool rank, bool plainList) {
    // Both are shown on the run's death screen: once it has gone there is nothing to fill.
    LeaderboardManager* boards = LeaderboardManager::Instance();
    if (!boards || !run.screen) co_return;
    if (rank) {
        co_await WhileTheScreenIsThere(run, boards->GetCurrentPlayerScoreAndNameWithRetry(kRetries,
                                                                                          kRetryDelayMilliseconds));
        boards = LeaderboardManager::Instance();
        if (!boards || !run.screen) co_return;
    }
    engine::Task<void> list = plainList ? boards->FetchScoresOnDeathWithRetry(kRetries, kRetryDelayMilliseconds)
                                        : boards->FetchScoresOnDeathWithScroll(kRetries, kRetryDelayMilliseconds);
    co_await WhileTheScreenIsThere(run, std::move(list));
}

void RunBookkeeper::UploadGhost(RunResults& run, RunOutcome& outcome, const char* day) {
    if (!run.recorder) {
        Log::Warning("The run's ghost is not uploaded: the recorder has gone.");
        return;
    }
    outcome.ghostUpload = day;
    // The recorder hands its record to the process-lifetime replay manager, so
    // the upload finishes even when the restart comes first.
    if (std::string_view(day) == "tomorrow")
        run.recorder->SavePlayerGhostDataIntoCloudForTomorrow(kRetries, kRetryDelayMilliseconds);
    else
        run.recorder->SavePlayerGhostDataIntoCloud(kRetries, kRetryDelayMilliseconds);
}

void RunBookkeeper::SaveLooks(RunResults& run, RunOutcome& outcome) {
    outcome.looksSaved = true;
    engine::FireAndForget(
        SavePlayerProfilePicIntoCloud(run.skinSprite, run.costumeSprite, kRetries, kRetryDelayMilliseconds),
        "Saving the frog's looks");
}

engine::Task<void> RunBookkeeper::SavePlayerProfilePicIntoCloud(std::string skin, std::string costume, int maxRetries,
                                                                int delayMilliseconds) {
    // Only the store's own failures are retried; any other ends the save.
    RetryPolicy retry{maxRetries, delayMilliseconds, CountedFailures::CloudStore,
                      {"Player skin and costume saved successfully on attempt {0}.",
                       "Attempt {0} to save skin and costume failed: {1}",
                       "Failed to save player profile pic after maximum retries."},
                      {}, "the save of the skin and costume"};
    // One id per record for every attempt: a save whose answer was lost is not made twice.
    const services::RequestId skinId = services::NewRequestId();
    const services::RequestId costumeId = services::NewRequestId();
    std::function<engine::Task<bool>()> attempt = [skin, costume, skinId, costumeId]() -> engine::Task<bool> {
        if (!services::Services::HasSuite()) throw std::runtime_error("no services");
        services::CloudSaveService& store = services::Services::Suite().CloudSave();
        Entries skinRecord;
        skinRecord["PlayerSkinOnDeath"] = skin;
        co_await store.SavePublic(std::move(skinRecord), skinId);
        Entries costumeRecord;
        costumeRecord["PlayerCostumeOnDeath"] = costume;
        co_await store.SavePublic(std::move(costumeRecord), costumeId);
        co_return true;
    };
    try {
        engine::Task<RetryResult<bool>> saving = RunWithRetry<bool>(std::move(retry), std::move(attempt));
        co_await saving;
    } catch (const std::exception& e) {
        Log::Error("Saving the player's skin and costume failed: {0}", e.what());
    }
}

engine::Task<void> RunBookkeeper::BookTail(RunResults& run) {
    // The run's coins were only in memory until now.
    if (run.profile) {
        try {
            co_await InventoryManager::SaveCoinsIntoCloud(run.profile);
        } catch (const std::exception& e) {
            Log::Error("The run's coins were not saved: {0}", e.what());
        }
        co_await InventoryManager::SaveJumpsIntoCloud(run.profile);
    }
    if (DeathCounter* deaths = run.deaths.Get()) {
        deaths->PlayerDied();
    } else {
        DeathCounter::CountDeath();
    }
}

} // namespace game

DAYLILY_COMPONENT(game::RunBookkeeper) {}
