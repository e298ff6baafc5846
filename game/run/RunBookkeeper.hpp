#pragma once
// Books what one death screen records about the run: the experience total,
// the overall and the day's (or tomorrow's map's) best, the board post, the
// ghost upload, the frog's looks as public data, and at the end the coins,
// the jumps and the death count.
//
// It lives for the whole process, so a restart (a scene reload) never cuts a
// booking short: what the booking needs of the scene is taken when the frog
// dies, scene objects are reached through references that are checked at each
// use, and a wait on one of them ends when it goes. The tail (coins, jumps,
// deaths) runs whatever happened before it. Bookings run one after the other
// in the order of the deaths, so after a revive the later death's values are
// the ones that stay. A new scene's profile waits until no booking is left.

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"

#include <memory>
#include <optional>
#include <string>

namespace game {

class DayManager;
class DeathCounter;
class GameOverScript;
class PositionLoggerForDemo;
struct ProfileSaveState;

/// The run's dates as the day tracker fetched them, copied as soon as each
/// fetch is over, so they stay known after the tracker's scene has gone. An
/// empty date is unknown.
struct RunDates {
    /// The run-start fetch is over (or the tracker went first).
    bool startKnown = false;
    std::string start;
    std::string tomorrow;
    /// The date of the scene's map.
    std::string map;
    /// This death's run-end fetch is over (or the tracker went first).
    bool endKnown = false;
    std::string end;

    /// Starts copying from `days` and `runEnd` (CompleteRun's task) as the fetches end.
    static std::shared_ptr<RunDates> Watch(engine::Ref<DayManager> days, engine::Task<std::string> runEnd);
};

/// What a death hands to the bookkeeper, taken when the frog died.
struct RunResults {
    /// The run's score.
    int score = 0;
    /// The experience total as the profile loaded it, and whether that load worked.
    int totalCollectedScore = 0;
    bool totalCollectedScoreLoaded = false;
    /// The run was on tomorrow's map (a warp ticket).
    bool tomorrowsMap = false;
    /// The board of the run's map, as the run's scene named it; empty when
    /// the scene's date was not known yet, and the post then goes to the board
    /// of the scene there is once the date is known.
    std::string board;
    std::shared_ptr<RunDates> dates = std::make_shared<RunDates>();
    /// The profile's saves; none without a profile hub.
    std::shared_ptr<ProfileSaveState> profile;
    /// The names of the sprites the frog showed (empty: none).
    std::string skinSprite;
    std::string costumeSprite;
    engine::Ref<GameOverScript> screen;
    engine::Ref<PositionLoggerForDemo> recorder;
    engine::Ref<DeathCounter> deaths;
};

/// What a booking did, as the run report and the tests read it.
struct RunOutcome {
    /// "newBest", "firstZero", "noBest", "dayChanged" or "tomorrow"; empty
    /// until the booking has decided.
    std::string branch;
    /// The score handed to the leaderboard manager's post.
    std::optional<int> posted;
    /// "today" or "tomorrow" when the run's ghost was handed over for upload.
    std::string ghostUpload;
    /// The save of the looks as public data was started.
    bool looksSaved = false;
    /// The whole booking, tail included, has run.
    bool finished = false;
};

class RunBookkeeper : public engine::Component {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    static RunBookkeeper* Instance() { return instance_.Get(); }
    /// The process's bookkeeper; made on an object of its own when the scene
    /// has none.
    static RunBookkeeper& Ensure();
    /// No booking is waiting or running.
    static bool IsIdle() { return !instance_ || instance_->pending_ == 0; }

    /// Books one death's results once the bookings before it have finished.
    /// The outcome fills in as the booking goes.
    std::shared_ptr<const RunOutcome> Book(RunResults run);
    /// Completes when every booking handed over so far has finished.
    engine::Task<void> WhenIdle() const { return last_; }

    /// The public save of the frog's looks ("PlayerSkinOnDeath",
    /// "PlayerCostumeOnDeath"), retried on the store's own failures only.
    /// Never raises.
    static engine::Task<void> SavePlayerProfilePicIntoCloud(std::string skin, std::string costume, int maxRetries,
                                                            int delayMilliseconds);

    void Awake() override;

private:
    engine::Task<void> BookAfter(engine::Task<void> previous, RunResults run, std::shared_ptr<RunOutcome> outcome);
    engine::Task<void> BookRun(RunResults& run, RunOutcome& outcome);
    engine::Task<void> BookToday(RunResults& run, RunOutcome& outcome, int overallBest, bool overallKnown);
    engine::Task<void> BookTomorrow(RunResults& run, RunOutcome& outcome, int overallBest, bool overallKnown);
    engine::Task<void> BookOverallBest(int score, int overallBest, bool overallKnown);
    engine::Task<void> PostScore(RunResults& run, int score, RunOutcome& outcome);
    /// Waits for a task of a process-lifetime manager while the run's death
    /// screen is there (a new scene whose date never arrives would hold the
    /// manager's board back for good); it goes on alone after that.
    engine::Task<void> WhileTheScreenIsThere(RunResults& run, engine::Task<void> task);
    /// The player's rank and the day's list around the player on the death screen.
    engine::Task<void> ShowRankAndList(RunResults& run, bool rank, bool plainList);
    void UploadGhost(RunResults& run, RunOutcome& outcome, const char* day);
    void SaveLooks(RunResults& run, RunOutcome& outcome);
    engine::Task<void> BookTail(RunResults& run);

    int pending_ = 0;
    engine::Task<void> last_ = engine::CompletedTask();

    static inline engine::Ref<RunBookkeeper> instance_;
};

} // namespace game
