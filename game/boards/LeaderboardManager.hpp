#pragma once
// The leaderboard manager: the one way to the leaderboard service, and which
// board the scores of the current map go to. "Debug" until the day tracker
// names the weekday board of the scene's date; the warp ticket switches it to
// tomorrow's board until the next scene load.
//
// Lives for the whole process: the first one becomes the instance and keeps
// its object across scene reloads; a reloaded scene's copy removes its object.
// Every scene load clears the tomorrow's-map flag, since a freshly loaded
// scene always plays today's map. The ranked lists (RankedLists), the ghosts
// to race (RivalGhosts) and the rank rewards (RankRewards) stand beside it on
// its object, so they live as long; it hands them the scene objects of each
// reloaded copy.
//
// Every operation first waits for the current scene's day tracker to know its
// date (WaitForMapBoard), so nothing lands on "Debug" or on a board named by an
// earlier scene, and then keeps that board for all its attempts. A run's score
// is the exception: it is booked (DayBestBooking) and posted by the device's
// booking queue to the board of the run's day, whatever scene is loaded by
// then. The attempts follow the retry pattern of Retry.hpp, which the other
// board operations share.

#include "engine/content/ContentAccess.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "game/account/PlayerBinding.hpp"
#include "game/daily/MapBoard.hpp"
#include "game/profile/Top3Days.hpp"
#include "services/leaderboards/LeaderboardTypes.hpp"

#include <optional>
#include <string>

namespace game {

class DayManager;

/// The player's entry on the board in use, as last read or posted (for the report).
struct BoardReportValues {
    std::string id;
    struct Entry {
        int rank = 0;
        double score = 0;
    };
    std::optional<Entry> entry;
};

class LeaderboardManager : public Top3Days, public MapBoard {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    static constexpr const char* DefaultLeaderboardId = "Debug";
    /// Part of the service's answer for a player without an entry (case matters).
    static constexpr const char* EntryNotFoundText = "Leaderboard entry could not be found";

    /// The process's manager; null before the first one is created.
    static LeaderboardManager* Instance() { return instance_.Get(); }

    /// The scene's day tracker. A reloaded scene's copy of this manager hands
    /// its own to the instance; CurrentDayManager never returns one of an
    /// earlier scene.
    engine::Ref<DayManager> dayManager;

    /// The board of the current map.
    const std::string& LeaderboardId() const { return leaderboardId; }
    /// The scene plays tomorrow's map (a warp ticket was used).
    bool IsTomorrowsMapInProgress() const { return tomorrowsMap_; }
    // The day tracker names the board of the process's manager, whichever
    // copy it finds: a reloaded scene's copy passes it on to the instance.
    void OnSceneLoaded() override;
    void NameMapBoard(std::string board, bool tomorrowsMap) override;

    /// The day tracker of the scene loaded now; null when it has none.
    DayManager* CurrentDayManager() const;
    /// Completes, with the board of the current map, once the current scene's
    /// day tracker knows its date: at once when it does already. Follows
    /// reloads while it waits; never completes in a scene whose date never
    /// arrives.
    engine::Task<std::string> WaitForMapBoard();

    /// The player's entry on `board` as a post answered it (a run's booking posts elsewhere).
    void Remember(const std::string& board, const services::LeaderboardEntry& entry);

    /// Posts a run's score to the current map's board: up to `maxRetries`
    /// attempts `delayMilliseconds` apart, any failure counting. Completes
    /// normally whether or not the post succeeded.
    engine::Task<void> PostScoreWithRetry(int score, int maxRetries, int delayMilliseconds);
    /// One post of `score` to leaderboardId as it is now; raises the
    /// service's failure after logging it.
    engine::Task<services::LeaderboardEntry> PostScore(int score);
    /// Posts 0, which never lowers a better score, so that the player has an
    /// entry on the current map's board. Leaderboard service failures are
    /// retried; any other failure is raised.
    engine::Task<void> PostDefaultScoreWithRetry(int maxRetries, int delayMilliseconds);
    /// Makes sure the player has an entry on the current map's board, posting
    /// the default score when the service has none. Leaderboard service
    /// failures are retried; any other failure is raised.
    engine::Task<void> GetScoreAndPostDefaultIfNeededWithRetry(int maxRetries, int delayMilliseconds);

    /// The count of days in "Top3Days", after adding today's UTC date when
    /// the player stands in the top three of the map's board. After a failed
    /// read of the list nothing is written and 0 is returned.
    engine::Task<int> GetDaysInTop3Async() override;

    /// What the report shows; nothing when there is no manager.
    static std::optional<BoardReportValues> ReadReportValues();

    void Awake() override;
    void OnDestroy() override;

private:
    DAYLILY_CONTENT_ACCESS
    /// "Debug" until the day tracker names the board.
    std::string leaderboardId = DefaultLeaderboardId;
    bool tomorrowsMap_ = false;

    engine::Task<services::LeaderboardEntry> PostScoreTo(std::string board, int score);
    engine::Task<void> PostScoreWithRetryTo(std::string board, int score, int maxRetries, int delayMilliseconds,
                                            PlayerBinding player);
    engine::Task<void> PostDefaultScoreTo(std::string board, int maxRetries, int delayMilliseconds,
                                          PlayerBinding player);

    struct KnownEntry {
        std::string board;
        services::LeaderboardEntry entry;
    };
    std::optional<KnownEntry> lastEntry_;

    static inline engine::Ref<LeaderboardManager> instance_;
};

} // namespace game
