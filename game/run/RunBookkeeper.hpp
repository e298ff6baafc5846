#pragma once
// Books what one death screen records about the run: the experience, the
// overall and the day's (or tomorrow's map's) best, the board post, the ghost
// upload, the frog's looks as public data, the coins, the jumps and the death
// count.
//
// Everything the run earned is handed to the device's booking queue at the
// moment of the death, in one write: the experience and the jumps as what the
// run added, the coins as what the total gained, the overall best as the
// score to raise it to, and the day's best as one booking that reads the
// stored best and decides, once it is sent, whether the run posts, uploads its
// ghost and saves its looks. So nothing the run earned waits for the death
// screen, a restart or a quit, and a server that is away only delays it. The
// death count is the device's own and is counted at once.
//
// What the bookkeeper itself waits for belongs to the screen: the player's
// rank and the list around the player, shown once the day's booking has
// decided and posted (or at once while the bookings wait for the server), on
// the run's death screen while it is there. It lives for the whole process.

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
struct DayProgress;

/// The run's dates as the day tracker fetched them, copied as soon as each
/// fetch is over, so they stay known after the tracker's scene has gone. An
/// empty date is unknown; the estimates stand in for it, worked out from the
/// last server time the tracker knew and the time that passed since.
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
    /// The estimates at the death, of the start's day and tomorrow's, and of the end's.
    std::string startEstimate;
    std::string tomorrowEstimate;
    std::string endEstimate;

    /// Starts copying from `days` and `runEnd` (CompleteRun's task) as the fetches end.
    static std::shared_ptr<RunDates> Watch(engine::Ref<DayManager> days, engine::Task<std::string> runEnd);
};

/// What a death hands to the bookkeeper, taken when the frog died.
struct RunResults {
    /// The run's score.
    int score = 0;
    /// The part of it an earlier death of the same (revived) run booked already.
    int scoreBookedBefore = 0;
    /// The run was on tomorrow's map (a warp ticket).
    bool tomorrowsMap = false;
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
    /// The score handed to the leaderboard's post.
    std::optional<int> posted;
    /// "today" or "tomorrow" when the run's ghost was handed over for upload.
    std::string ghostUpload;
    /// The save of the looks was started.
    bool looksSaved = false;
    /// Everything the death booked has reached the server, and the screen's part has run.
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
    /// No death's screen part is running and no booking waits.
    static bool IsIdle();

    /// Books one death's results at once and starts the screen's part. The
    /// outcome fills in as the bookings go.
    std::shared_ptr<const RunOutcome> Book(RunResults run);

    void Awake() override;

private:
    engine::Task<void> FollowRun(RunResults run, std::shared_ptr<RunOutcome> outcome,
                                 std::shared_ptr<DayProgress> day, std::vector<std::string> bookings);
    /// The rank and the list the day's decision calls for.
    engine::Task<void> ShowResult(RunResults& run, const DayProgress* day, const RunOutcome& outcome);
    /// The player's rank and the day's list around the player on the death screen.
    engine::Task<void> ShowRankAndList(RunResults& run, bool rank, bool plainList);
    /// Waits for a task of a process-lifetime manager while the run's death
    /// screen is there; it goes on alone after that.
    engine::Task<void> WhileTheScreenIsThere(RunResults& run, engine::Task<void> task);

    int following_ = 0;

    static inline engine::Ref<RunBookkeeper> instance_;
};

} // namespace game
