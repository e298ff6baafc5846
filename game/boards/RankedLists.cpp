/*
 * Fills the menu's and the death screen's score lists and the two rank panels from the leaderboard
 * service, and reads back what they show for the report. A list build takes a new generation
 * number, waits for the map's board, then runs its query and row building as an attempt under a
 * retry policy. Since a newer build or a scene reload can come during a wait, builds test their
 * generation and container again before they touch the scene. Rows get their pictures through a
 * shared queue, with retries of their own. Rank panels have no generation and rely on their object
 * reference alone.
 */
#include "game/boards/RankedLists.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "game/account/PlayerBinding.hpp"
#include "game/account/Retry.hpp"
#include "game/boards/LeaderboardManager.hpp"
#include "game/boards/LeaderboardNameForm.hpp"
#include "game/daily/DayManager.hpp"
#include "game/cosmetics/CosmeticNames.hpp"
#include "services/Services.hpp"

#include <fmt/format.h>

#include <functional>
#include <map>
#include <set>
#include <utility>

namespace game {

using engine::GameObject;
using engine::Log;
using services::LeaderboardEntry;

namespace {

constexpr int kRangeLimit = 100;
// Both keys are used twice, in the request to the cloud store and in the lookup of the answer, so
// a change here keeps the two in step.
constexpr const char* kSkinKey = "PlayerSkinOnDeath";
constexpr const char* kCostumeKey = "PlayerCostumeOnDeath";
constexpr engine::Color kOwnNameColor{0.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kOwnRowColor{0.2f, 0.5f, 0.2f, 1.0f};

using PictureKeys = std::map<std::string, std::string>;

services::ServiceSuite& Suite() { return services::Services::Suite(); }

// Accepts a null root and gives null for a missing child or component, so callers can chain it on
// a row or panel that may be gone and need only one test.
template <typename T>
T* PartOf(GameObject* root, const char* path) {
    GameObject* part = root ? root->FindChild(path) : nullptr;
    return part ? part->GetComponent<T>() : nullptr;
}

/// Text from outside into a label: shown as written, whether the label reads markup or not.
void SetPlainText(engine::Text* label, const std::string& text) {
    if (label) label->text = label->richText ? engine::RichText::Escape(text) : text;
}

/// A picture without a sprite shows nothing (an image without one would be a plain rectangle).
void ShowPicture(engine::Image& image, std::shared_ptr<const engine::Sprite> sprite) {
    // The test has to come before the move, which leaves `sprite` empty; the other way round the
    // image would be disabled even with a picture.
    image.SetEnabled(sprite != nullptr);
    image.sprite = std::move(sprite);
}

/// What a label reads on screen: its markup applied.
std::string ShownText(const engine::Text* label) {
    // Joins the text of the label's spans, so a name wrapped in colour markup is reported without
    // its tags. A missing label reads as an empty string.
    if (!label) return {};
    std::string shown;
    for (const engine::TextSpan& span : label->Spans()) shown += span.text;
    return shown;
}

std::string ScoreText(double score) { return "SCORE: " + fmt::format("{0}", score); }

/// One read of both picture keys of a player; nothing without a read when
/// the row the pictures are for is gone.
engine::Task<std::optional<PictureKeys>> ReadPictureKeys(ProfilePictureQueue queue, std::string playerId,
                                                         engine::Ref<engine::Image> skin,
                                                         engine::Ref<engine::Image> costume) {
    // Runs once per attempt, so a retry waits for the queue's permission to read again. The
    // parameters are taken by value because the coroutine goes on after the caller's arguments are
    // gone. The empty result means the row vanished, which the caller tells apart from a read that
    // gave no result.
    engine::Task<void> waiting = queue.WaitForRead();
    co_await waiting;
    if (!skin && !costume) co_return std::nullopt;
    engine::Task<PictureKeys> loading = Suite().CloudSave().LoadPublic(playerId, {kSkinKey, kCostumeKey});
    PictureKeys keys = co_await loading;
    co_return std::optional<PictureKeys>(std::move(keys));
}

/// The sprite a saved name stands for: a sprite of the registry; no sprite
/// for a name of the registry's form that is not installed here; nothing
/// for a name of any other form.
std::optional<std::shared_ptr<const engine::Sprite>> SpriteOfName(const std::string& name, bool skin) {
    // The result has two layers that callers treat differently. An empty optional makes the skin
    // fall back to the default sprite and leaves the costume image as it is, while an optional
    // holding a null sprite hides the image.
    const CosmeticNames& registry = CosmeticNames::Installed();
    if (skin ? registry.IsSkinSprite(name) : registry.IsCostumeSprite(name)) return CosmeticNames::FindSprite(name);
    if (CosmeticNames::SheetOf(name)) return std::shared_ptr<const engine::Sprite>();
    return std::nullopt;
}

} // namespace

engine::Ref<GameObject> RankedLists::ContainerOf(ListKind kind) const {
    return kind == ListKind::Menu ? leaderboardsContentPanel : leaderboardsContentPanelOnDeath;
}

// Both conditions are needed. If a build took generation 4 and a newer one raised the list to 5,
// the numbers differ and the older build stops; if the container was destroyed without a newer
// build, the numbers still match and only the reference shows it.
bool RankedLists::Current(const ListBuild& build) const {
    const ListState& list = build.kind == ListKind::Menu ? menuList_ : deathList_;
    return build.generation == list.generation && build.container;
}

std::string RankedLists::TypeName() const { return engine::RegisteredTypeName(*this); }

RankedLists* RankedLists::Instance() {
    LeaderboardManager* boards = LeaderboardManager::Instance();
    return boards ? boards->gameObject()->GetComponent<RankedLists>() : nullptr;
}

// Relies on the manager being a component of the same object: the lookup's result is dereferenced
// without a test.
LeaderboardManager& RankedLists::Boards() const { return *gameObject()->GetComponent<LeaderboardManager>(); }

// Copies the same fields that are registered at the end of the file. A newly registered field
// needs a line here too, or it would keep the earlier scene's value after a reload. The picture
// queue is not replaced, so loads already waiting keep their place.
void RankedLists::AdoptSceneObjectsOf(const RankedLists& copy) {
    leaderboardsScoreEntryPrefabNew = copy.leaderboardsScoreEntryPrefabNew;
    leaderboardsContentPanel = copy.leaderboardsContentPanel;
    leaderboardsContentPanelOnDeath = copy.leaderboardsContentPanelOnDeath;
    topHundredLeaderboardDateText = copy.topHundredLeaderboardDateText;
    playerRankSeparatePanel = copy.playerRankSeparatePanel;
    playerRankSeparatePanelTopHundredLeaderboard = copy.playerRankSeparatePanelTopHundredLeaderboard;
    defaultFrogSprite = copy.defaultFrogSprite;
    rubySprite = copy.rubySprite;
    coinSprite = copy.coinSprite;
    colorFirst = copy.colorFirst;
    colorSecond = copy.colorSecond;
    colorThird = copy.colorThird;
    colorPodium = copy.colorPodium;
    // Builds of the earlier scene have nothing left to fill.
    for (ListState* list : {&menuList_, &deathList_}) {
        // Raising the number makes Current() false for builds still waiting, even if their old
        // container has not been destroyed yet.
        ++list->generation;
        list->rows.clear();
    }
}

// The report's records are dropped first, so they go even when the container no longer exists. The
// children are gathered into a separate vector because destroying them while walking the
// container's own child list would change the list under the loop.
void RankedLists::ClearRows(const ListBuild& build) {
    List(build.kind).rows.clear();
    GameObject* container = build.container.Get();
    if (!container) return;
    std::vector<GameObject*> rows;
    for (const auto& child : container->children()) rows.push_back(child.get());
    for (GameObject* row : rows) engine::DestroyImmediate(row);
}

// Needs a live container and a set row template, which the builds check before they get here.
// Parts missing from the template are skipped one by one, so a row without, say, a score label
// still gets its name and place.
GameObject* RankedLists::AddRow(const ListBuild& build, const LeaderboardEntry& entry,
                                       const std::string& shownName, bool nameIsMarkup, bool own,
                                       std::optional<LeaderboardRows::Badge> badge) {
    GameObject* row = engine::Instantiate(*leaderboardsScoreEntryPrefabNew, build.container.Get());
    if (auto* place = PartOf<engine::Text>(row, "Data-container/User_position-number")) {
        // Ranks from the service count from zero: rank 0 is shown as place 1.
        place->text = std::to_string(entry.Rank + 1);
    }
    engine::Text* name = PartOf<engine::Text>(row, "Data-container/User_username");
    // Markup names go in unchanged so that their tags take effect. Other names pass through
    // SetPlainText, which escapes them if the label reads markup, so a player's name cannot format
    // itself.
    if (name && nameIsMarkup) name->text = shownName;
    if (!nameIsMarkup) SetPlainText(name, shownName);
    if (auto* score = PartOf<engine::Text>(row, "Data-container/User_score")) score->text = ScoreText(entry.Score);
    auto* background = PartOf<engine::Image>(row, "Data-container");
    if (own) {
        if (name) name->color = kOwnNameColor;
        if (background) background->color = kOwnRowColor;
    }
    // After the highlight: the player's own row in the first five takes the place colour.
    if (badge) {
        if (GameObject* group = row->FindChild("Data-container/Reward-Container")) group->SetActive(true);
        if (auto* icon = PartOf<engine::Image>(row, "Data-container/Reward-Container/RewardIcon")) {
            icon->sprite = badge->icon == LeaderboardRows::Icon::Ruby ? rubySprite : coinSprite;
        }
        if (auto* amount = PartOf<engine::Text>(row, "Data-container/Reward-Container/RewardAmount_Text")) {
            amount->text = badge->amount;
        }
        // Begins with the podium colour so that a value matching no case still gives a defined
        // colour.
        engine::Color color = colorPodium;
        switch (badge->color) {
        case LeaderboardRows::PlaceColor::First: color = colorFirst; break;
        case LeaderboardRows::PlaceColor::Second: color = colorSecond; break;
        case LeaderboardRows::PlaceColor::Third: color = colorThird; break;
        case LeaderboardRows::PlaceColor::Podium: color = colorPodium; break;
        }
        // The first path is the same background image that the own-row highlight coloured, so the
        // place colour replaces it. The name's own colour is not touched and still marks the
        // player's row.
        for (const char* path : {"Data-container", "Data-container/Outline-Up", "Data-container/Outline-Down"}) {
            if (auto* image = PartOf<engine::Image>(row, path)) image->color = color;
        }
    }
    // Records the row for the report, with the name read back from the label as it appears rather
    // than as it was passed in. The row is held by a reference that can be tested later, so the
    // report can leave out destroyed rows.
    List(build.kind).rows.push_back({row, {entry.Rank + 1, ShownText(name), entry.Score, own, badge}});
    return row;
}

engine::Task<void> RankedLists::FetchScoresOnGameOpenWithScroll(int maxRetries, int delayMilliseconds) {
    return BuildScrollingList(ListKind::Menu, maxRetries, delayMilliseconds);
}

engine::Task<void> RankedLists::FetchScoresOnDeathWithScroll(int maxRetries, int delayMilliseconds) {
    return BuildScrollingList(ListKind::Death, maxRetries, delayMilliseconds);
}

engine::Task<void> RankedLists::BuildScrollingList(ListKind kind, int maxRetries, int delayMilliseconds) {
    PlayerBinding player = PlayerBinding::Current();
    // Taking the next generation here, before the first wait, supersedes a build of this list
    // already under way. The container and the player's id are fixed at the same moment, so a
    // later reload or change of player does not mix into this build.
    ListBuild build{kind, ++List(kind).generation, ContainerOf(kind), {}, player.PlayerId()};
    if (!build.container || !leaderboardsScoreEntryPrefabNew) {
        Log::Warning("This scene has no list to fill.");
        co_return;
    }
    if (kind == ListKind::Menu) {
        // The menu list is emptied at once, so the earlier rows do not stay up while the board is
        // awaited. The death list keeps its rows until new entries have arrived.
        ClearRows(build);
        // A local reference to this scene's label, since a reload during the wait would point the
        // member at another one.
        engine::Ref<engine::Text> dateText = topHundredLeaderboardDateText;
        // The date is written only if there was a day manager both before and after the wait. The
        // manager is fetched again afterwards because the earlier pointer may no longer hold.
        const bool withDate = Boards().CurrentDayManager() != nullptr;
        build.board = co_await Boards().WaitForMapBoard();
        if (!Current(build)) co_return;
        DayManager* days = Boards().CurrentDayManager();
        if (withDate && days && dateText) dateText->text = days->dateWhenGameOpened;
    } else {
        build.board = co_await Boards().WaitForMapBoard();
        if (!Current(build)) co_return;
    }
    // Counts failures of any kind, unlike the plain list and the rank panel, which count those of
    // the leaderboard service. The empty first text is the success message; the attempt logs its
    // own. The binding is moved in here, so the player's id had to be copied into the build
    // earlier.
    RetryPolicy retry{maxRetries, delayMilliseconds, CountedFailures::Any,
                           {"", "Attempt {0} failed: {1}", "Failed to fetch leaderboard data after maximum retries.",
                            "Retrying in {0}ms..."},
                           {}, "the ranked list's build", std::move(player)};
    // Copies `build`, so it must be made after the board is filled in. All attempts then share one
    // generation, and a retry does not count as a newer build.
    std::function<engine::Task<BuildEnd>()> attempt = [this, build, maxRetries, delayMilliseconds] {
        return BuildScrollingListAttempt(build, maxRetries, delayMilliseconds);
    };
    engine::Task<RetryResult<BuildEnd>> building =
        RunWithRetry<BuildEnd>(std::move(retry), std::move(attempt));
    co_await building;
}

// May run several times for one build. The query comes before the scene is changed, so a failed or
// empty answer leaves the list as it stood.
engine::Task<RankedLists::BuildEnd> RankedLists::BuildScrollingListAttempt(ListBuild build, int maxRetries,
                                                                          int delayMilliseconds) {
    if (!Current(build)) co_return BuildEnd::Superseded;
    engine::Task<std::vector<LeaderboardEntry>> querying =
        Suite().Leaderboards().GetPlayerRange(build.board, kRangeLimit);
    const std::vector<LeaderboardEntry> entries = co_await querying;
    if (!Current(build)) co_return BuildEnd::Superseded;
    if (entries.empty()) {
        Log::Warning("No scores found in the leaderboard.");
        co_return BuildEnd::Empty;
    }
    // Clearing inside the attempt means that a retry after a half-built list starts from nothing
    // instead of adding the same rows twice.
    ClearRows(build);
    // One object serves the whole list, and it is asked for the names in list order.
    LeaderboardNameForm names;
    std::optional<int> ownRow;
    std::vector<engine::Task<void>> pictures;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LeaderboardEntry& entry = entries[i];
        // An empty own id would equal an entry that has an empty id, so without an id no row is
        // marked as the player's.
        const bool own = !build.ownPlayerId.empty() && entry.PlayerId == build.ownPlayerId;
        // This is the index within the fetched entries, not the rank: a player of rank 57 who
        // comes seventh in the answer has index 6, and scrolling needs the 6.
        if (own) ownRow = static_cast<int>(i);
        GameObject* row = AddRow(build, entry, names.NextListRow(entry.PlayerName), true, own,
                                 LeaderboardRows::BadgeOf(entry.Rank));
        // The tasks are only collected here and awaited after the loop, so names and scores of all
        // rows are in place without waiting for pictures. The images are passed as references that
        // turn empty if the row is destroyed meanwhile.
        pictures.push_back(FetchProfilePicWithRetry(entry.PlayerId, PartOf<engine::Image>(row, "Data-container/User_skin"),
                                                    PartOf<engine::Image>(row, "Data-container/User_costume"),
                                                    maxRetries, delayMilliseconds));
    }
    engine::Task<void> allPictures = engine::WaitAll(std::move(pictures));
    co_await allPictures;
    // The pictures can take long, so the build is checked once more; otherwise an outdated build
    // would move the scroll position of a newer list.
    if (!Current(build)) co_return BuildEnd::Superseded;
    if (auto* view = build.container->GetComponentInParent<engine::ScrollRect>()) {
        view->SetVerticalNormalizedPosition(LeaderboardRows::ScrollPositionOf(ownRow, static_cast<int>(entries.size())));
    }
    Log::Info("All scores and profile pictures have been fetched and displayed.");
    co_return BuildEnd::Built;
}

engine::Task<void> RankedLists::FetchScoresOnDeathWithRetry(int maxRetries, int delayMilliseconds) {
    PlayerBinding player = PlayerBinding::Current();
    // Shares the death list's generation with the scrolling build, so whichever of the two starts
    // later supersedes the other.
    ListBuild build{ListKind::Death, ++deathList_.generation, leaderboardsContentPanelOnDeath, {}, player.PlayerId()};
    if (!build.container || !leaderboardsScoreEntryPrefabNew) {
        Log::Warning("This scene has no list to fill.");
        co_return;
    }
    build.board = co_await Boards().WaitForMapBoard();
    if (!Current(build)) co_return;
    RetryPolicy retry{maxRetries, delayMilliseconds, CountedFailures::LeaderboardService,
                           {"", "Attempt {0} to fetch scores on death failed: {1}",
                            "Failed to fetch scores on death after maximum retries."},
                           {}, "the plain ranked list's build", std::move(player)};
    // The counter is shared because the lambda raises it while the attempt's coroutine reads it
    // for the log. If two attempts fail and the third succeeds, the message says attempt 3.
    auto attempts = std::make_shared<int>(0);
    std::function<engine::Task<BuildEnd>()> attempt = [this, build, attempts] {
        ++*attempts;
        return BuildPlainListAttempt(build, attempts);
    };
    engine::Task<RetryResult<BuildEnd>> building =
        RunWithRetry<BuildEnd>(std::move(retry), std::move(attempt));
    co_await building;
}

engine::Task<RankedLists::BuildEnd> RankedLists::BuildPlainListAttempt(ListBuild build,
                                                                      std::shared_ptr<int> attempts) {
    if (!Current(build)) co_return BuildEnd::Superseded;
    engine::Task<std::vector<LeaderboardEntry>> querying =
        Suite().Leaderboards().GetPlayerRange(build.board, kRangeLimit);
    const std::vector<LeaderboardEntry> entries = co_await querying;
    if (!Current(build)) co_return BuildEnd::Superseded;
    if (entries.empty()) {
        Log::Warning("No scores found around the player.");
        co_return BuildEnd::Empty;
    }
    ClearRows(build);
    for (const LeaderboardEntry& entry : entries) {
        // Checked on each pass because the picture awaited at the end of the previous one may have
        // taken long enough for a reload, and AddRow needs a live container.
        if (!Current(build)) co_return BuildEnd::Superseded;
        GameObject* row = AddRow(build, entry, LeaderboardNameForm::Plain(entry.PlayerName), false, false, std::nullopt);
        // Pictures load one after another here, so each row appears only when the one before it
        // has finished. They use fixed retry settings instead of those given for the list.
        engine::Task<void> picture =
            FetchProfilePicWithRetry(entry.PlayerId, PartOf<engine::Image>(row, "Data-container/User_skin"),
                                     PartOf<engine::Image>(row, "Data-container/User_costume"), 3, 1000);
        co_await picture;
    }
    Log::Info(fmt::format("Successfully fetched scores on death on attempt {0}.", *attempts));
    co_return BuildEnd::Built;
}

engine::Task<void> RankedLists::GetCurrentPlayerScoreAndNameWithRetry(int maxRetries, int delayMilliseconds) {
    return FillRankPanel(playerRankSeparatePanel, maxRetries, delayMilliseconds);
}

engine::Task<void> RankedLists::GetCurrentPlayerScoreAndNameWithRetryForTopHundredLeaderboard(
    int maxRetries, int delayMilliseconds) {
    return FillRankPanel(playerRankSeparatePanelTopHundredLeaderboard, maxRetries, delayMilliseconds);
}

// Holds the panel passed at the call, so a reload meanwhile does not redirect the result to the
// new scene's panel.
engine::Task<void> RankedLists::FillRankPanel(engine::Ref<GameObject> panel, int maxRetries,
                                                     int delayMilliseconds) {
    PlayerBinding player = PlayerBinding::Current();
    const std::string board = co_await Boards().WaitForMapBoard();
    RetryPolicy retry{maxRetries, delayMilliseconds, CountedFailures::LeaderboardService,
                           {"Successfully fetched player score and name on attempt {0}.",
                            "Attempt {0} to fetch player score and name failed: {1}",
                            "Failed to fetch player score and name after maximum retries."},
                           {}, "the rank panel's fetch", std::move(player)};
    std::function<engine::Task<LeaderboardEntry>()> attempt = [board] {
        return Suite().Leaderboards().GetPlayerScore(board);
    };
    engine::Task<RetryResult<LeaderboardEntry>> fetching =
        RunWithRetry<LeaderboardEntry>(std::move(retry), std::move(attempt));
    const RetryResult<LeaderboardEntry> result = co_await fetching;
    // Without a score the panel keeps the texts it had.
    if (!result.value) co_return;
    // Done before the panel is touched, so the manager gets the entry even if the panel is gone by
    // now.
    Boards().Remember(board, *result.value);
    // A panel of a scene that has been reloaded since is gone: nothing to show.
    SetPlainText(PartOf<engine::Text>(panel.Get(), "Player-Name"), LeaderboardNameForm::Plain(result.value->PlayerName));
    if (auto* position = PartOf<engine::Text>(panel.Get(), "Position-Number")) {
        // Rank 11 gives "# 12:".
        position->text = "# " + std::to_string(result.value->Rank + 1) + ":";
    }
}

// The date stays until the next menu build, which writes the opening day's date over it.
void RankedLists::UpdateDateForTomorrowTopHundredLeaderboard() {
    DayManager* days = Boards().CurrentDayManager();
    if (days && topHundredLeaderboardDateText) {
        topHundredLeaderboardDateText->text = days->tomorrowsDateWhenGameOpened;
    }
}

engine::Task<void> RankedLists::FetchProfilePicWithRetry(std::string playerId,
                                                                engine::Ref<engine::Image> skinImage,
                                                                engine::Ref<engine::Image> costumeImage,
                                                                int maxRetries, int delayMilliseconds) {
    // Taken before the queue is joined, so the retries are tied to the player who was current when
    // the picture was asked for, not when its turn came.
    PlayerBinding player = PlayerBinding::Current();
    engine::Task<ProfilePictureQueue::Turn> waiting = pictures_.WaitForTurn();
    // Kept in a named variable so that the turn lasts until this coroutine ends, through all
    // retries and the update of the images.
    const ProfilePictureQueue::Turn turn = co_await waiting;
    if (!skinImage && !costumeImage) co_return; // the row went while it waited
    RetryPolicy retry{maxRetries, delayMilliseconds, CountedFailures::CloudStore,
                           {"", "Attempt {0} to fetch profile picture failed: {1}",
                            "Failed to fetch profile picture for player " + playerId + " after maximum retries."},
                           {}, "the profile picture's fetch", std::move(player)};
    auto attempts = std::make_shared<int>(0);
    std::function<engine::Task<std::optional<PictureKeys>>()> attempt = [queue = pictures_, playerId, skinImage,
                                                                         costumeImage, attempts] {
        ++*attempts;
        return ReadPictureKeys(queue, playerId, skinImage, costumeImage);
    };
    engine::Task<RetryResult<std::optional<PictureKeys>>> fetching =
        RunWithRetry<std::optional<PictureKeys>>(std::move(retry), std::move(attempt));
    const RetryResult<std::optional<PictureKeys>> result = co_await fetching;
    // Two cases end here: the retries gave no value at all, or an attempt found both images gone
    // and read nothing.
    if (!result.value || !*result.value) co_return;
    const PictureKeys& keys = **result.value;

    // Each image is tested again, as either may have been destroyed during the read.
    if (engine::Image* skin = skinImage.Get()) {
        auto saved = keys.find(kSkinKey);
        std::optional<std::shared_ptr<const engine::Sprite>> sprite;
        if (saved != keys.end()) sprite = SpriteOfName(saved->second, true);
        // No skin saved, or a value that is no sprite name at all.
        ShowPicture(*skin, sprite ? *sprite : defaultFrogSprite);
    }
    if (engine::Image* costume = costumeImage.Get()) {
        auto saved = keys.find(kCostumeKey);
        std::optional<std::shared_ptr<const engine::Sprite>> sprite;
        if (saved != keys.end()) sprite = SpriteOfName(saved->second, false);
        // With no costume saved, or a value of another form, the image stays as the row template
        // has it. A costume name that is not installed hides it.
        if (sprite) ShowPicture(*costume, *sprite);
    }
    Log::Info(fmt::format("Successfully fetched profile picture for player {0} on attempt {1}.", playerId, *attempts));
}

// Reads the live labels and scroll view rather than the service's data, except for row values,
// which were recorded when the row was added.
std::optional<ListsReportValues> RankedLists::ReadReportValues() {
    RankedLists* boards = Instance();
    if (!boards) return std::nullopt;
    ListsReportValues values;
    // Leaves out rows whose object has been destroyed since they were recorded.
    auto rowsOf = [](const ListState& list) {
        std::vector<ListRowReportValues> rows;
        for (const ShownRow& shown : list.rows)
            if (shown.row) rows.push_back(shown.values);
        return rows;
    };
    values.menu = rowsOf(boards->menuList_);
    values.death = rowsOf(boards->deathList_);
    // A missing panel gives nothing, while a panel that lacks a label gives an empty text for it.
    auto panelOf = [](const engine::Ref<GameObject>& panel) -> std::optional<RankPanelReportValues> {
        if (!panel) return std::nullopt;
        return RankPanelReportValues{ShownText(PartOf<engine::Text>(panel.Get(), "Player-Name")),
                                     ShownText(PartOf<engine::Text>(panel.Get(), "Position-Number"))};
    };
    // Mind the pairing: the panel with the longer name is the menu's, the other the death
    // screen's.
    values.menuRankPanel = panelOf(boards->playerRankSeparatePanelTopHundredLeaderboard);
    values.deathRankPanel = panelOf(boards->playerRankSeparatePanel);
    if (GameObject* container = boards->leaderboardsContentPanel.Get()) {
        if (auto* view = container->GetComponentInParent<engine::ScrollRect>()) {
            values.menuScroll = view->verticalNormalizedPosition();
        }
    }
    return values;
}

} // namespace game

// Registers the fields under the names that content uses, so a string must not change without the
// content that refers to it. Running state such as the generations and the picture queue stays
// out.
DAYLILY_COMPONENT(game::RankedLists) {
    using L = game::RankedLists;
    d.Field("leaderboardsScoreEntryPrefabNew", &L::leaderboardsScoreEntryPrefabNew);
    d.Field("leaderboardsContentPanel", &L::leaderboardsContentPanel);
    d.Field("leaderboardsContentPanelOnDeath", &L::leaderboardsContentPanelOnDeath);
    d.Field("topHundredLeaderboardDateText", &L::topHundredLeaderboardDateText);
    d.Field("playerRankSeparatePanel", &L::playerRankSeparatePanel);
    d.Field("playerRankSeparatePanelTopHundredLeaderboard", &L::playerRankSeparatePanelTopHundredLeaderboard);
    d.Field("defaultFrogSprite", &L::defaultFrogSprite);
    d.Field("rubySprite", &L::rubySprite);
    d.Field("coinSprite", &L::coinSprite);
    d.Field("colorFirst", &L::colorFirst);
    d.Field("colorSecond", &L::colorSecond);
    d.Field("colorThird", &L::colorThird);
    d.Field("colorPodium", &L::colorPodium);
}
