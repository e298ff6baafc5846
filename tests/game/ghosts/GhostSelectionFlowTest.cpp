// Ghost selection and the display-name chains against the in-process backend:
// other players on other devices post scores and public ghost records, the
// game's device picks and loads them.
#include "../daily/DailyMapFixture.hpp"

#include "engine/content/Assets.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Text.hpp"
#include "game/boards/NameSetManager.hpp"
#include "game/ghosts/PositionReplayerForDemo.hpp"
#include "game/ghosts/ReplayData.hpp"
#include "game/ghosts/ReplayManagerCloud.hpp"
#include "game/ui/LoadingScreenManager.hpp"
#include "support/TempFolder.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

using game::NameSetManager;
using game::ReplayManagerCloud;
using services::FaultKind;

namespace {

// The server time set in the fixture, 2025-01-31, is a Friday, so this is the board that today's
// selection reads. The selections for tomorrow read another one.
constexpr const char* Friday = "friday_leaderboard_buckets";

// Builds the full scene with ghosts and the name window on top of the daily map. Suite() is the
// game's own device, while the other players have service suites of their own on the same backend.
class GhostSelectionFlowTest : public dailytest::DailyMapFixture {
protected:
    GhostSelectionFlowTest() {
        // Runs again at each load of the scene, and some tests start the game more than once, so
        // objects from an earlier build must not be kept in plain pointers.
        engine->RegisterScene("Main", [this](engine::Scene&) {
            ++builds;
            BuildScene();
            BuildDailyMap();
            BuildGhostsAndName();
        });
        // This day must match the mapDate in OtherPlayer, or the manager would refuse the ghosts
        // as recorded on another day's map.
        SetServerTime("2025-01-31T10:00:00Z");
    }
    // The roots are shared by the whole process. The test without a manifest replaces them, and
    // without this reset its empty folder would stay in force for later tests.
    ~GhostSelectionFlowTest() override { engine::Assets::SetRoots({}, {}); }

    // Called by the scene builder after the map. The ghost here has just a replayer and a name
    // tag, since these tests look at who races and not at how a ghost looks.
    void BuildGhostsAndName() {
        auto ghost = std::make_shared<engine::Template>("Ghost", [](engine::GameObject* parent) {
            engine::GameObject* root = engine::GameObject::Create("Ghost", parent);
            root->AddComponent<game::PositionReplayerForDemo>();
            engine::GameObject::Create("NameTag", root)->AddComponent<engine::Text>();
            return root;
        });
        auto* replays = engine::GameObject::Create("ReplayManagerCloud")->AddComponent<ReplayManagerCloud>();
        replays->replayPrefab = ghost;
        replays->replayPositionAtBeginning = engine::GameObject::Create("GhostStart");
        auto* loading = engine::GameObject::Create("LoadingScreenManager")->AddComponent<game::LoadingScreenManager>();
        loading->loadingScreen = engine::GameObject::Create("LoadingOverlay", loading->gameObject());
        // The loading screen and the name window start hidden, so a test that finds one open knows
        // that the game opened it.
        loading->loadingScreen->SetActive(false);
        auto* names = engine::GameObject::Create("NameSetCanvas")->AddComponent<NameSetManager>();
        names->nameSetWindow = engine::GameObject::Create("NameWindow", names->gameObject());
        names->nameSetWindow->SetActive(false);
        names->playerNameInputField =
            engine::GameObject::Create("NameField", names->nameSetWindow.Get())->AddComponent<engine::InputField>();
        // Set anew by each build, so tests reach the manager of the current scene.
        nameSet = names;
    }

    /// A player on another device with this name, score on Friday's board and ghost record.
    std::string OtherPlayer(const std::string& name, double score, bool withGhost = true) {
        // A fresh device signs in as a new player, which allows two players with the same name,
        // such as the two Frogs below.
        auto device = OtherDevice();
        StartSignedIn(*device);
        Await(device->Authentication().UpdatePlayerName(name));
        Await(device->Leaderboards().AddPlayerScore(Friday, score));
        if (withGhost) {
            // One sample is the smallest record a ghost can be made from. The lists run in
            // parallel, so each gets one entry.
            game::ReplayData record;
            record.timeStamps = {0.0f};
            record.positions = {{0.0f, 0.0f, 0.0f}};
            record.playerSpriteNames = {"frog_green_0"};
            record.playerFlipStates = {false};
            record.costumeSpriteNames = {""};
            record.costumeFlipStates = {false};
            record.playerTrailNames = {"None"};
            record.mapDate = "01/31/2025";
            // Saved as public data, because the game's device reads it while signed in as someone
            // else.
            Await(device->CloudSave().SavePublic({{"lastPlaythrough", record.ToJson()}}));
        }
        // Read before the move below, after which device is empty. The vector keeps the suite
        // alive until the test ends.
        std::string id = device->Authentication().PlayerId();
        devices.push_back(std::move(device));
        return id;
    }

    /// Signed in as this device's player, with a name, the day known.
    void StartNamed(const std::string& name = "Mel") {
        StartGame();
        // A failed ASSERT leaves this helper but not the test that called it. The wait is needed
        // because the board depends on the day.
        ASSERT_TRUE(RunUntil([&] { return days && days->IsGameOpenDateKnown(); }));
        Await(Suite().Authentication().UpdatePlayerName(name));
    }

    ReplayManagerCloud* Replays() const { return ReplayManagerCloud::Instance(); }
    // A multiset, because two ghosts may bear the same name and their records may arrive in any
    // order.
    std::multiset<std::string> GhostNames() const {
        std::multiset<std::string> names;
        for (const auto* ghost : Replays()->Replayers()) names.insert(ghost->playerName);
        return names;
    }
    // Without a manager or an overlay this gives false, so it can be asked while the scene is
    // being replaced.
    bool LoadingShown() const {
        auto* loading = game::LoadingScreenManager::Instance();
        return loading && loading->loadingScreen && loading->loadingScreen->activeSelf();
    }
    bool WindowOpen() const { return nameSet && nameSet->nameSetWindow && nameSet->nameSetWindow->activeSelf(); }

    // A Ref and not a plain pointer, since loading the scene again destroys the object; callers
    // test it before use.
    engine::Ref<NameSetManager> nameSet;
    std::vector<std::unique_ptr<services::InProcessServiceSuite>> devices;
};

TEST_F(GhostSelectionFlowTest, TheNearestOthersAroundTheTargetRaceAndThePlayerIsLeftOut) {
    OtherPlayer("Frog", 120);
    OtherPlayer("Frog", 110);
    OtherPlayer("Toad", 90);
    OtherPlayer("Newt", 80, false); // no record: no ghost, no error
    OtherPlayer("Far", 500);
    StartNamed();
    Await(Suite().Leaderboards().AddPlayerScore(Friday, 100));
    log.Clear();
    // The arguments are the target score, how many entries to pick, how many attempts to make and
    // the wait between attempts in milliseconds.
    Await(Ghosts()->FetchScoresAroundTargetWithRetry(100, 5, 3, 1000));

    // Nearest five: me (0), 110, 90, 120, 80; 500 is out and my place stays empty.
    std::multiset<std::string> names = GhostNames();
    // Five entries are picked. The player's own and Newt's, which has no record, give no ghost,
    // and no one further away moves up to fill their places.
    ASSERT_EQ(names.size(), 3u) << testing::PrintToString(log.Messages());
    EXPECT_EQ(names.count("Frog"), 1u) << "the first Frog by its base name";
    EXPECT_EQ(names.count("Toad"), 1u);
    EXPECT_EQ(std::count_if(names.begin(), names.end(), [](const std::string& n) { return n.rfind("Frog#", 0) == 0; }),
              1)
        << "the second Frog with its suffix";
    // A player without a record counts as a successful load, so it is not tried again.
    EXPECT_TRUE(log.Contains("Successfully fetched ghost data for player Newt on attempt 1."));
    EXPECT_FALSE(log.Contains("for player Far"));
    // "Me" is the beginning of "Mel", so this also catches the player's name with a suffix.
    EXPECT_FALSE(log.Contains("for player Me"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Successfully fetched scores around target on attempt 1."));
    // The ghosts are loaded together once the records are in, not one by one.
    EXPECT_EQ(log.Count("Loading replays..."), 1);
}

TEST_F(GhostSelectionFlowTest, AnEmptyBoardWarnsAndLoadsNothing) {
    StartNamed();
    log.Clear();
    // Nobody has posted a score, the player included. The selection ends with the warning before
    // the manager is asked to load.
    Await(Ghosts()->FetchScoresAroundTargetWithRetry(3, 5, 3, 1000));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No scores found in the leaderboard."));
    EXPECT_FALSE(log.Contains("Loading replays..."));
    EXPECT_FALSE(log.Contains("Successfully fetched scores around target"));
    EXPECT_TRUE(Replays()->replayJsons.empty());
}

TEST_F(GhostSelectionFlowTest, BoardFailuresAreRetriedAndOthersEndTheSelection) {
    OtherPlayer("Frog", 10);
    StartNamed();
    log.Clear();
    // Three failures use up the three attempts.
    Suite().Faults().FailNext("Leaderboards.GetScores", FaultKind::Failure, 3);
    const double start = Now();
    Await(Ghosts()->FetchScoresAroundTargetWithRetryForTomorrow(3, 5, 3, 1000));
    // Two waits of 1000 ms lie between three attempts, and there is none after the last.
    EXPECT_NEAR(Now() - start, 2.0, 0.2);
    for (int attempt = 1; attempt <= 3; ++attempt)
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attempt " + std::to_string(attempt) +
                                                              " to fetch scores around target for tomorrow failed: "));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Failed to fetch scores around target for tomorrow after maximum retries."));
    EXPECT_FALSE(log.Contains("Loading replays..."));

    log.Clear();
    // A failed request, unlike the failure above, is not tried again when the board is read: a
    // single one ends the task with an error, and no attempt is logged.
    Suite().Faults().FailNext("Leaderboards.GetScores", FaultKind::RequestFailed, 1);
    EXPECT_NE(FailureOf(Ghosts()->FetchScoresAroundTargetWithRetry(3, 5, 3, 1000)), nullptr);
    EXPECT_FALSE(log.Contains("Attempt 1 to fetch scores around target failed"));
    EXPECT_FALSE(log.Contains("Loading replays..."));
}

TEST_F(GhostSelectionFlowTest, ANetworkErrorOnOneRecordCostsOnlyThatGhost) {
    OtherPlayer("Frog", 10);
    OtherPlayer("Toad", 20);
    OtherPlayer("Newt", 30);
    StartNamed();
    log.Clear();
    // The first load started does not get through; the other two do.
    Suite().Faults().FailNext("CloudSave.LoadPublic", FaultKind::RequestFailed, 1);
    engine::Task<void> selection = Ghosts()->FetchScoresAroundTargetWithRetry(3, 5, 3, 1000);
    // The same kind of fault that ends the selection at the board is caught here for the single
    // record, so the task still succeeds.
    EXPECT_EQ(FailureOf(selection), nullptr);
    EXPECT_EQ(log.Count("Attempt 1 to fetch ghost data failed: "), 1) << testing::PrintToString(log.Messages());
    EXPECT_EQ(GhostNames().size(), 3u) << "the failed load was retried for that player alone";

    log.Clear();
    // The three loads run side by side: two rounds of three failures, then the first load's third.
    Suite().Faults().FailNext("CloudSave.LoadPublic", FaultKind::RequestFailed, 7);
    // Three loads have three attempts each. Faults 1 to 3 hit the first attempts, 4 to 6 the
    // second, and 7 the third attempt of one load, which gives up while the other two succeed.
    Await(Ghosts()->FetchScoresAroundTargetWithRetry(3, 5, 3, 1000));
    EXPECT_EQ(log.Count("after maximum retries."), 1);
    EXPECT_EQ(GhostNames().size(), 2u) << "the others still run";
    EXPECT_TRUE(log.Contains("Successfully fetched scores around target on attempt 1."));
}

TEST_F(GhostSelectionFlowTest, ALateRecordOfAnEarlierSelectionIsDropped) {
    OtherPlayer("Frog", 10);
    OtherPlayer("Toad", 20);
    StartNamed();
    log.Clear();
    Suite().Faults().SetLatency("CloudSave.LoadPublic", std::chrono::milliseconds(3000));
    engine::Task<void> earlier = Ghosts()->FetchScoresAroundTargetWithRetry(3, 5, 3, 1000);
    Frames(30); // the board is read and the earlier loads are on their way
    // Removes the delay for calls still to come. The two loads under way keep theirs, so they
    // return after the newer selection has started.
    Suite().Faults().Clear();
    engine::Task<void> later = Ghosts()->FetchScoresAroundTargetWithRetryForTomorrow(3, 5, 3, 1000);
    Await(later);
    Await(earlier);
    EXPECT_EQ(log.Count("arrived late and is dropped"), 2);
    EXPECT_TRUE(log.Contains("A newer ghost selection has started; this one makes no ghosts."));
    EXPECT_EQ(log.Count("Loading replays..."), 1);
    EXPECT_TRUE(Replays()->replayJsons.empty()) << "tomorrow's board is empty: nothing of today's joins it";
    EXPECT_TRUE(GhostNames().empty());
}

// ---- The display name's chains --------------------------------------------

TEST_F(GhostSelectionFlowTest, AFirstStartOpensTheWindowAndAConfirmedNameLoadsTheGhosts) {
    OtherPlayer("Frog", 10);
    OtherPlayer("Toad", 200);
    StartGame();
    // The chain is done although no name was given: it opens the window and does not wait for the
    // player.
    ASSERT_TRUE(RunUntil([&] { return nameSet->IsStartChainDone(); }));
    EXPECT_TRUE(WindowOpen());
    EXPECT_TRUE(log.Contains("Player display name: "));
    EXPECT_FALSE(log.Contains("Loading replays..."));
    // The word list loads apart from the start chain. The test waits for it because with an empty
    // list the name below would pass.
    ASSERT_TRUE(RunUntil([&] { return nameSet->AreBannedWordsLoaded(); }));
    EXPECT_TRUE(log.Contains("Banned words loaded successfully. Total count: "));

    // A banned word hidden by spaces and capitals: the popup, the window stays.
    nameSet->playerNameInputField->SetText("Big I d I o T");
    nameSet->SetPlayerDisplayName();
    EXPECT_TRUE(PopupShows(NameSetManager::InvalidNameMessage));
    // No valid task means that no confirmation has begun, so the refused name was not sent to the
    // services.
    EXPECT_FALSE(nameSet->lastConfirm().IsValid());
    // Closed so that the next check cannot be met by the popup that is already open.
    Ui()->ClosePopup();
    // Blank: the same popup. (Control characters never reach the field's text.)
    for (const char* unusable : {"     ", " \u3000 "}) {
        // The second text has a wide space, U+3000, between two ordinary ones, so a test for ASCII
        // blanks alone would let it through.
        nameSet->playerNameInputField->SetText(unusable);
        nameSet->SetPlayerDisplayName();
        EXPECT_TRUE(PopupShows(NameSetManager::InvalidNameMessage)) << unusable;
        Ui()->ClosePopup();
    }
    EXPECT_FALSE(nameSet->lastConfirm().IsValid());
    // Too short: refused without a word.
    nameSet->playerNameInputField->SetText("Me");
    nameSet->SetPlayerDisplayName();
    EXPECT_FALSE(Ui()->IsPopupOpen());
    EXPECT_FALSE(nameSet->lastConfirm().IsValid());

    log.Clear();
    nameSet->playerNameInputField->SetText("Sir Hops");
    nameSet->SetPlayerDisplayName();
    // The task covers the whole chain, from the name through the saved copy and the board entry to
    // the ghosts, so the checks below need no further waiting.
    Await(nameSet->lastConfirm());
    EXPECT_FALSE(WindowOpen());
    const std::string held = Suite().Authentication().PlayerName().value_or("");
    // The name service adds "#" and a suffix of its own, so only the beginning can be compared.
    EXPECT_EQ(held.rfind("Sir Hops#", 0), 0u) << held;
    EXPECT_TRUE(log.Contains("Player display name set to: Sir Hops"));
    // The saved copy is the name as typed, without the suffix. It is what the next start restores
    // from.
    EXPECT_EQ(Await(Suite().CloudSave().Load({"PlayerName"})).at("PlayerName"), "Sir Hops");
    const auto entry = Await(Suite().Leaderboards().GetPlayerScore(Friday));
    // Confirming a name puts the player on the board with 0, although no run was made.
    EXPECT_EQ(entry.Score, 0);
    EXPECT_EQ(entry.PlayerName, held) << "the board shows the name with its suffix";
    EXPECT_EQ(GhostNames(), (std::multiset<std::string>{"Frog", "Toad"}));
    EXPECT_FALSE(LoadingShown()) << "the loading screen is not shown after setting a name";
}

TEST_F(GhostSelectionFlowTest, ASavedNameIsRestoredWithoutTheWindowAndNoGhostsUntilTheNextLoad) {
    // Signing in before the game starts allows data to be saved as if by an earlier session of the
    // same player.
    StartSignedIn();
    // The name is put into the cloud save alone. The start chain has to carry it over to the name
    // service, which the check of the suffixed name below confirms.
    Await(Suite().CloudSave().Save({{"PlayerName", "Old Frog"}}));
    StartGame();
    ASSERT_TRUE(RunUntil([&] { return nameSet->IsStartChainDone(); }));
    EXPECT_FALSE(WindowOpen());
    EXPECT_TRUE(log.Contains("Player display name set to: Old Frog"));
    EXPECT_EQ(Suite().Authentication().PlayerName().value_or("").rfind("Old Frog#", 0), 0u);
    EXPECT_FALSE(log.Contains("Loading replays..."));
}

TEST_F(GhostSelectionFlowTest, TheStartChainChoosesAroundTheSavedDailyBest) {
    // Seven others: the five nearest the target race.
    for (int score : {200, 150, 120, 110, 90, 80, 10}) OtherPlayer("P" + std::to_string(score), score);
    struct Case {
        std::optional<std::string> saved;
        std::multiset<std::string> want;
    };
    // The player's own entry (0) is among the five nearest 3: its place stays empty.
    const std::multiset<std::string> aroundThree{"P10", "P80", "P90", "P110"};
    // Without a usable best the target is 3. The distances are 3 for the player's own 0, then 7,
    // 77, 87 and 107 for 10, 80, 90 and 110, so four ghosts remain. For 180 they are 20, 30, 60,
    // 70 and 90, and the player's 0 is too far away to take a place.
    const Case cases[] = {
        {std::nullopt, aroundThree},
        {"180", {"P200", "P150", "P120", "P110", "P90"}},
        {"", aroundThree},
        {"12.5", aroundThree}, // not a decimal integer: as if missing, and the lists still load
        {"lots", aroundThree},
    };
    // Signed in and named once, so the cases start the game for the same player and find a name
    // without the window.
    StartSignedIn();
    Await(Suite().Authentication().UpdatePlayerName("Mel"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved.value_or("(none)"));
        if (c.saved) Await(Suite().CloudSave().Save({{"DailyHighScore", *c.saved}}));
        else Await(Suite().CloudSave().Delete("DailyHighScore"));
        log.Clear();
        StartGame();
        // The Ref is tested first because StartGame replaces the scene, and with it the manager.
        ASSERT_TRUE(RunUntil([&] { return nameSet && nameSet->IsStartChainDone(); }));
        // This holds in the first case too, where the test has posted no entry for the player. The
        // chain must therefore add the 0 before it picks, or P120 would have the fifth place.
        EXPECT_EQ(GhostNames(), c.want);
        EXPECT_FALSE(LoadingShown());
        EXPECT_FALSE(WindowOpen());
    }
    EXPECT_TRUE(Await(Suite().Leaderboards().GetPlayerScore(Friday)).PlayerId == PlayerId()) << "an entry was made";
}

TEST_F(GhostSelectionFlowTest, TheGhostsDoNotWaitForTheRankedListOfABusyBoard) {
    for (int score : {9, 8, 7}) OtherPlayer("Rival" + std::to_string(score), score);
    StartSignedIn();
    Await(Suite().Authentication().UpdatePlayerName("Mel"));
    // The menu's list around the player takes ten seconds (a picture for each of 201 rows).
    Suite().Faults().SetLatency("Leaderboards.GetPlayerRange", std::chrono::milliseconds(10000));
    StartGame();
    const double start = Now();
    ASSERT_TRUE(RunUntil([&] { return GhostNames().size() == 3; }, 600));
    // Well under the ten seconds of the delayed list, so the ghosts cannot have waited for it.
    EXPECT_LT(Now() - start, 3.0) << "a run started in the first seconds races them";
    EXPECT_FALSE(LoadingShown()) << "the loading screen is gone before the list is";
    // The chain is still waiting for the list, which shows that the delay was in force when the
    // ghosts arrived.
    EXPECT_FALSE(nameSet->IsStartChainDone());
    // Given more time than the wait above, because the chain has to sit out the ten seconds.
    ASSERT_TRUE(RunUntil([&] { return nameSet->IsStartChainDone(); }, 1200));
    EXPECT_FALSE(LoadingShown()) << "and does not come back when the list is done";
}

TEST_F(GhostSelectionFlowTest, TheLoadingScreenIsHiddenWhenTheGhostsStepFails) {
    OtherPlayer("Frog", 10);
    StartSignedIn();
    Await(Suite().Authentication().UpdatePlayerName("Mel"));
    // One fault is enough, since a failed request for the board is not tried again.
    Suite().Faults().FailNext("Leaderboards.GetScores", FaultKind::RequestFailed, 1);
    StartGame();
    // The chain must come to its end and hide the screen although one of its steps failed.
    ASSERT_TRUE(RunUntil([&] { return nameSet->IsStartChainDone(); }));
    EXPECT_FALSE(LoadingShown());
    EXPECT_TRUE(GhostNames().empty());
}

TEST_F(GhostSelectionFlowTest, WithoutAManifestNoWordIsBannedAndOneErrorIsLogged) {
    const TempFolder folder("no-badwords");
    // A reference into folder, which must live as long as the game may still read from the path.
    const std::filesystem::path& empty = folder.path();
    // The manifest is looked for under the first root, now an empty folder, while the second still
    // points to the content. Both are set before the start, when the list is read.
    engine::Assets::SetRoots(empty, std::filesystem::path(DAYLILY_SOURCE_DIR) / "content");
    StartGame();
    // This becomes true after a failed load as well, so nothing that waits for the list hangs.
    ASSERT_TRUE(RunUntil([&] { return nameSet->AreBannedWordsLoaded(); }));
    EXPECT_EQ(log.Count("Failed to load manifest file from: " + (empty / "BadWords/BadWordsManifest.txt").string() +
                        " Error: "),
              1);
    EXPECT_TRUE(nameSet->bannedWords.empty());
    ASSERT_TRUE(RunUntil([&] { return WindowOpen(); }));
    // The word that the earlier test sees refused even when spaced out. It passes here because the
    // list is empty.
    nameSet->playerNameInputField->SetText("idiot");
    nameSet->SetPlayerDisplayName();
    EXPECT_FALSE(Ui()->IsPopupOpen()) << "names are then only tested for length";
    Await(nameSet->lastConfirm());
    EXPECT_FALSE(WindowOpen());
}

} // namespace
