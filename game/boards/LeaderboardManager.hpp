#pragma once
// The leaderboard manager: the one way to the leaderboard service, and which
// board the scores of the current map go to. "Debug" until the day tracker
// names the weekday board of the scene's date; the warp ticket switches it to
// tomorrow's board until the next scene load.
//
// Lives for the whole process: the first one becomes the instance and keeps
// its object across scene reloads; a reloaded scene's copy removes its object.
// Every scene load clears the tomorrow's-map flag, since a freshly loaded
// scene always plays today's map. The rank rewards (RankRewards) stand beside
// it on its object, and get the notices of each reloaded copy from it.
//
// Every operation first waits for the current scene's day tracker to know its
// date (WaitForMapBoard), so nothing lands on "Debug" or on a board named by an
// earlier scene, and then keeps that board for all its attempts. A run's score
// is the exception: it is booked (DayBestBooking) and posted by the device's
// booking queue to the board of the run's day, whatever scene is loaded by
// then. The attempts follow the retry pattern of Retry.hpp, which the other
// board operations share.
//
// The ranked lists and rank panels (LeaderboardLists.cpp) fill scene objects
// that a reload destroys while this manager lives on: each reloaded scene's
// copy hands its objects over, an operation keeps the objects of the scene it
// was started in and drops what arrives once they are gone, and a newer build
// of a list (or a reload) supersedes an older one.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/Template.hpp"
#include "game/boards/LeaderboardRows.hpp"
#include "game/account/PlayerBinding.hpp"
#include "game/boards/ProfilePictureQueue.hpp"
#include "services/leaderboards/LeaderboardTypes.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
} // namespace engine

namespace game {

class DayManager;

/// One row of a ranked list as shown (for the report).
struct ListRowReportValues {
    int place = 0;
    /// The name's text as it reads on screen.
    std::string name;
    double score = 0;
    bool own = false;
    std::optional<LeaderboardRows::Badge> badge;
};

/// A rank panel's two texts as shown.
struct RankPanelReportValues {
    std::string name;
    std::string position;
};

/// The ranked lists and rank panels of the current scene (for the report).
struct ListsReportValues {
    std::vector<ListRowReportValues> menu;
    std::vector<ListRowReportValues> death;
    std::optional<RankPanelReportValues> menuRankPanel;
    std::optional<RankPanelReportValues> deathRankPanel;
    /// The menu list's scroll position; nothing without a scroll view.
    std::optional<float> menuScroll;
};

/// The player's entry on the board in use, as last read or posted (for the report).
struct BoardReportValues {
    std::string id;
    struct Entry {
        int rank = 0;
        double score = 0;
    };
    std::optional<Entry> entry;
};

class LeaderboardManager : public engine::Component {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    static constexpr const char* DefaultLeaderboardId = "Debug";
    /// Part of the service's answer for a player without an entry (case matters).
    static constexpr const char* EntryNotFoundText = "Leaderboard entry could not be found";

    /// The process's manager; null before the first one is created.
    static LeaderboardManager* Instance() { return instance_.Get(); }

    /// The board of the current map.
    std::string leaderboardId = DefaultLeaderboardId;
    /// The scene plays tomorrow's map (a warp ticket was used).
    bool isTomorrowsMapInProgress = false;
    /// The scene's day tracker. A reloaded scene's copy of this manager hands
    /// its own to the instance; CurrentDayManager never returns one of an
    /// earlier scene.
    engine::Ref<DayManager> dayManager;

    // The ranked lists' scene objects (all set in the scene).
    /// One list row.
    engine::TemplateRef leaderboardsScoreEntryPrefabNew;
    /// The rows of the menu list and of the death screen's list, each inside a scroll view.
    engine::Ref<engine::GameObject> leaderboardsContentPanel;
    engine::Ref<engine::GameObject> leaderboardsContentPanelOnDeath;
    /// The board's date above the menu list.
    engine::Ref<engine::Text> topHundredLeaderboardDateText;
    /// The death screen's and the menu's rank panels ("Player-Name", "Position-Number").
    engine::Ref<engine::GameObject> playerRankSeparatePanel;
    engine::Ref<engine::GameObject> playerRankSeparatePanelTopHundredLeaderboard;
    /// The picture of a player who has no saved skin (or one of no known form).
    std::shared_ptr<const engine::Sprite> defaultFrogSprite;
    /// A badge's picture of the currency its place pays.
    std::shared_ptr<const engine::Sprite> rubySprite;
    std::shared_ptr<const engine::Sprite> coinSprite;
    /// Row colours of places 1, 2, 3 and 4-5.
    engine::Color colorFirst{1.0f, 0.84f, 0.25f, 1.0f};
    engine::Color colorSecond{0.78f, 0.8f, 0.84f, 1.0f};
    engine::Color colorThird{0.86f, 0.58f, 0.34f, 1.0f};
    engine::Color colorPodium{0.56f, 0.78f, 0.93f, 1.0f};

    /// A new scene: today's map again.
    void OnSceneLoaded() { isTomorrowsMapInProgress = false; }
    void SetLeaderboardId(std::string id) { leaderboardId = std::move(id); }

    /// The day tracker of the scene loaded now; null when it has none.
    DayManager* CurrentDayManager() const;
    /// Completes, with the board of the current map, once the current scene's
    /// day tracker knows its date: at once when it does already. Follows
    /// reloads while it waits; never completes in a scene whose date never
    /// arrives.
    engine::Task<std::string> WaitForMapBoard();

    /// The board of the current map once the current scene's day tracker
    /// knows its date; nothing before (the id may still be "Debug" or an
    /// earlier scene's).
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

    // Ranked lists and rank panels. None of these ends in an error for a
    // failure of the services it retries; each waits for the map's board first.

    /// The menu list: the entries around the player, the player's row
    /// highlighted and scrolled to, the first five places with their badges.
    engine::Task<void> FetchScoresOnGameOpenWithScroll(int maxRetries, int delayMilliseconds);
    /// The same list on the death screen.
    engine::Task<void> FetchScoresOnDeathWithScroll(int maxRetries, int delayMilliseconds);
    /// The death screen's plain list: plain names, no highlight, badges or scrolling.
    engine::Task<void> FetchScoresOnDeathWithRetry(int maxRetries, int delayMilliseconds);
    /// The death screen's rank panel.
    engine::Task<void> GetCurrentPlayerScoreAndNameWithRetry(int maxRetries, int delayMilliseconds);
    /// The menu's rank panel.
    engine::Task<void> GetCurrentPlayerScoreAndNameWithRetryForTopHundredLeaderboard(int maxRetries,
                                                                                   int delayMilliseconds);
    /// Tomorrow's date above the menu list (a warp ticket's board is shown).
    void UpdateDateForTomorrowTopHundredLeaderboard();
    /// Loads another player's skin and costume pictures into a row's images.
    /// Waits for its turn among the loads in flight; what arrives once both
    /// images are gone is dropped.
    engine::Task<void> FetchProfilePicWithRetry(std::string playerId, engine::Ref<engine::Image> skinImage,
                                                engine::Ref<engine::Image> costumeImage, int maxRetries,
                                                int delayMilliseconds);

    /// Today's ghosts: empties the replay manager's queue, reads the top
    /// `rangeLimit` x 5 entries of the current map's board, loads the public
    /// "lastPlaythrough" records of the `rangeLimit` players nearest
    /// `targetScore` (not the player's own) side by side, and has the replay
    /// manager make their ghosts once all loads have ended. Leaderboard
    /// service failures are retried; a player whose record cannot be loaded
    /// is left out. A selection that a newer one supersedes (a later queue, a
    /// reloaded scene) makes no ghosts, and its late records are dropped.
    engine::Task<void> FetchScoresAroundTargetWithRetry(int targetScore, int rangeLimit, int maxRetries,
                                                        int delayMilliseconds);
    /// The same for tomorrow's map, from "tomorrowGhostData", on the board
    /// leaderboardId names when called (the warp ticket has switched it).
    engine::Task<void> FetchScoresAroundTargetWithRetryForTomorrow(int targetScore, int rangeLimit, int maxRetries,
                                                                   int delayMilliseconds);
    /// One player's record of today's map, queued with `playerName` in the
    /// replay manager's current queue; store and network failures are retried,
    /// then logged.
    engine::Task<void> FetchAndDisplayGhostDataWithRetry(std::string playerId, std::string playerName, int maxRetries,
                                                         int delayMilliseconds);
    engine::Task<void> FetchAndDisplayGhostDataWithRetryForTomorrow(std::string playerId, std::string playerName,
                                                                    int maxRetries, int delayMilliseconds);

    /// The count of days in "Top3Days", after adding today's UTC date when
    /// the player stands in the top three of the map's board. After a failed
    /// read of the list nothing is written and 0 is returned.
    engine::Task<int> GetDaysInTop3Async();

    /// What the report shows; nothing when there is no manager.
    static std::optional<BoardReportValues> ReadReportValues();
    static std::optional<ListsReportValues> ReadListsReportValues();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<services::LeaderboardEntry> PostScoreTo(std::string board, int score);
    engine::Task<void> PostScoreWithRetryTo(std::string board, int score, int maxRetries, int delayMilliseconds,
                                            PlayerBinding player);
    engine::Task<void> PostDefaultScoreTo(std::string board, int maxRetries, int delayMilliseconds,
                                          PlayerBinding player);

    enum class ListKind { Menu, Death };
    enum class BuildEnd { Built, Empty, Superseded };
    struct ShownRow {
        engine::Ref<engine::GameObject> row;
        ListRowReportValues values;
    };
    /// One list's builds: each build takes the next generation, and an older
    /// one stops at its next step.
    struct ListState {
        int generation = 0;
        std::vector<ShownRow> rows;
    };
    struct ListBuild {
        ListKind kind = ListKind::Menu;
        int generation = 0;
        engine::Ref<engine::GameObject> container;
        std::string board;
        std::string ownPlayerId;
    };
    ListState& List(ListKind kind) { return kind == ListKind::Menu ? menuList_ : deathList_; }
    engine::Ref<engine::GameObject> ContainerOf(ListKind kind) const;
    bool Current(const ListBuild& build) const;
    /// The scene objects of a reloaded scene's copy, which is on its way out.
    void AdoptSceneObjectsOf(const LeaderboardManager& copy);
    void ClearRows(const ListBuild& build);
    engine::GameObject* AddRow(const ListBuild& build, const services::LeaderboardEntry& entry,
                               const std::string& shownName, bool nameIsMarkup, bool own,
                               std::optional<LeaderboardRows::Badge> badge);
    engine::Task<void> BuildScrollingList(ListKind kind, int maxRetries, int delayMilliseconds);
    engine::Task<BuildEnd> BuildScrollingListAttempt(ListBuild build, int maxRetries, int delayMilliseconds);
    engine::Task<BuildEnd> BuildPlainListAttempt(ListBuild build, std::shared_ptr<int> attempts);
    engine::Task<void> FillRankPanel(engine::Ref<engine::GameObject> panel, int maxRetries, int delayMilliseconds);

    /// What sets today's ghost selection apart from tomorrow's.
    struct GhostDay {
        bool tomorrow = false;
        const char* key = "";
    };
    static GhostDay Today();
    static GhostDay Tomorrow();
    engine::Task<void> SelectGhosts(GhostDay day, int targetScore, int rangeLimit, int maxRetries,
                                    int delayMilliseconds);
    engine::Task<void> FetchGhostData(GhostDay day, uint64_t generation, std::string playerId, std::string playerName,
                                      int maxRetries, int delayMilliseconds);

    struct KnownEntry {
        std::string board;
        services::LeaderboardEntry entry;
    };
    std::optional<KnownEntry> lastEntry_;
    ListState menuList_;
    ListState deathList_;
    ProfilePictureQueue pictures_;

    static inline engine::Ref<LeaderboardManager> instance_;
};

} // namespace game
