#pragma once
// The ranked lists and rank panels: the menu's list of the current map's
// board and the death screen's, each around the player, and the two panels of
// the player's own place; other players' pictures in the rows.
//
// Stands beside the leaderboard manager on its object, so it lives as long,
// and asks the manager for the board of the map. The lists fill scene objects
// that a reload destroys while it lives on: the manager hands it each reloaded
// copy's objects (AdoptSceneObjectsOf), a build keeps the objects of the scene
// it was started in and drops what arrives once they are gone, and a newer
// build of a list (or a reload) supersedes an older one.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/Template.hpp"
#include "game/boards/LeaderboardRows.hpp"
#include "game/boards/ProfilePictureQueue.hpp"
#include "services/leaderboards/LeaderboardTypes.hpp"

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

class LeaderboardManager;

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

class RankedLists : public engine::Component {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    // The lists' scene objects (all set in the scene).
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

    /// The lists beside the process's leaderboard manager; null without one.
    static RankedLists* Instance();
    /// The scene objects of a reloaded scene's copy, which is on its way out;
    /// builds of the earlier scene have nothing left to fill.
    void AdoptSceneObjectsOf(const RankedLists& copy);

    // None of these ends in an error for a failure of the services it
    // retries; each waits for the map's board first.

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

    /// What the report shows; nothing without lists.
    static std::optional<ListsReportValues> ReadReportValues();

private:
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
    /// The leaderboard manager on this object: the day and the board.
    LeaderboardManager& Boards() const;
    ListState& List(ListKind kind) { return kind == ListKind::Menu ? menuList_ : deathList_; }
    engine::Ref<engine::GameObject> ContainerOf(ListKind kind) const;
    bool Current(const ListBuild& build) const;
    void ClearRows(const ListBuild& build);
    engine::GameObject* AddRow(const ListBuild& build, const services::LeaderboardEntry& entry,
                               const std::string& shownName, bool nameIsMarkup, bool own,
                               std::optional<LeaderboardRows::Badge> badge);
    engine::Task<void> BuildScrollingList(ListKind kind, int maxRetries, int delayMilliseconds);
    engine::Task<BuildEnd> BuildScrollingListAttempt(ListBuild build, int maxRetries, int delayMilliseconds);
    engine::Task<BuildEnd> BuildPlainListAttempt(ListBuild build, std::shared_ptr<int> attempts);
    engine::Task<void> FillRankPanel(engine::Ref<engine::GameObject> panel, int maxRetries, int delayMilliseconds);

    ListState menuList_;
    ListState deathList_;
    ProfilePictureQueue pictures_;
};

} // namespace game
