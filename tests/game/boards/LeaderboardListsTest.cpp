/*
 * Builds the leaderboard lists and rank panels in a test scene, fills a board through the backend
 * and checks what the rows, panels, scroll position and log show. The fixture makes new containers
 * on every load and gives them to the RankedLists made with that scene. A test starts the game on
 * a fixed Friday, posts scores, awaits one of the fetch calls and then reads the row objects and
 * the report values side by side. Later tests cover large boards, reloads, overlapping builds and
 * failing services.
 */
#include "../daily/DailyMapFixture.hpp"

#include "engine/render/Sprite.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UISystem.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"
#include "game/boards/LeaderboardRows.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

using engine::GameObject;
using game::RankedLists;

namespace {

constexpr const char* Friday = "friday_leaderboard_buckets";
// BuildLists hands over the four place colours but neither of the own-player colours, so these two
// have to match what the lists use by themselves.
constexpr engine::Color kOwnName{0.0f, 1.0f, 1.0f, 1.0f};
constexpr engine::Color kOwnRow{0.2f, 0.5f, 0.2f, 1.0f};
constexpr engine::Color kFirst{1.0f, 0.8f, 0.0f, 1.0f};
constexpr engine::Color kSecond{0.7f, 0.7f, 0.8f, 1.0f};
constexpr engine::Color kThird{0.8f, 0.5f, 0.3f, 1.0f};
constexpr engine::Color kPodium{0.3f, 0.6f, 0.9f, 1.0f};
// Differs from every place colour and from the own-row colour, so a part that still has it was not
// recoloured by the list.
constexpr engine::Color kTemplateColor{0.9f, 0.9f, 0.9f, 1.0f};

// The RectTransform is added before the caller adds any graphic or layout component, so each part
// has its size from the start.
GameObject* Element(const std::string& name, GameObject* parent, engine::Vec2 size = {}) {
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<engine::RectTransform>()->SetSizeDelta(size);
    return go;
}

// Accepts a null root and gives null for a missing part, so SpriteName can report the gap as text
// instead of crashing.
engine::Image* ImageOf(GameObject* root, const char* path) {
    GameObject* part = root ? root->FindChild(path) : nullptr;
    return part ? part->GetComponent<engine::Image>() : nullptr;
}
engine::Text* TextOf(GameObject* root, const char* path) {
    GameObject* part = root ? root->FindChild(path) : nullptr;
    return part ? part->GetComponent<engine::Text>() : nullptr;
}
// Gives each state its own text, so a failed comparison tells a missing image, a disabled one and
// one without a sprite apart. The enabled check comes before the sprite check, so a disabled image
// reads as hidden even when it holds a sprite.
std::string SpriteName(const engine::Image* image) {
    if (!image) return "(no image)";
    if (!image->enabled()) return "(hidden)";
    return image->sprite ? image->sprite->name : "(no sprite)";
}

/// The day's map with the two lists, the rank panels and the row template of
/// the list screens, rebuilt on every load.
class LeaderboardListsTest : public dailytest::DailyMapFixture {
protected:
    LeaderboardListsTest() {
        engine->AddSystem(std::make_unique<engine::UISystem>());
        engine->RegisterScene("Main", [this](engine::Scene&) {
            ++builds;
            BuildScene();
            BuildDailyMap();
            // Has to come after the other two builders: it looks up the RankedLists component of
            // the new scene and does not create one itself.
            BuildLists();
        });
        templateCostume = std::make_shared<engine::Sprite>();
        templateCostume->name = "template_costume";
        // The costume sprite is captured by value, so the template shares ownership of it and does
        // not depend on the fixture. The function runs once for each row made from the template.
        row = std::make_shared<engine::Template>("Row", [costume = templateCostume](GameObject* parent) {
            GameObject* root = Element("Row", parent, {700, 130});
            GameObject* data = Element("Data-container", root, {700, 130});
            data->AddComponent<engine::Image>()->color = kTemplateColor;
            for (const char* text : {"User_position-number", "User_username", "User_score"})
                Element(text, data, {200, 100})->AddComponent<engine::Text>();
            for (const char* image : {"User_skin", "User_costume", "Outline-Up", "Outline-Down"})
                Element(image, data, {80, 100})->AddComponent<engine::Image>()->color = kTemplateColor;
            // Only the costume gets a sprite here. A row that shows "template_costume" was
            // therefore left as the template made it, while a default skin must have been set by
            // the list.
            ImageOf(data, "User_costume")->sprite = costume;
            GameObject* reward = Element("Reward-Container", data, {80, 100});
            // Starts inactive, so an active reward container in a finished row shows that the list
            // switched it on for that place.
            reward->SetActive(false);
            Element("RewardIcon", reward, {50, 50})->AddComponent<engine::Image>();
            Element("RewardAmount_Text", reward, {80, 40})->AddComponent<engine::Text>();
            return root;
        });
    }

    void BuildLists() {
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>()->SetSizeDelta({1080, 1920});
        GameObject* view = Element("ScrollView", canvas, {700, 520});
        GameObject* content = Element("Content", view);
        auto* rect = content->GetComponent<engine::RectTransform>();
        // Anchors and pivot sit at the top edge, so the content grows downwards as the fitter
        // makes it taller. The view is 520 high and a row 130, so four rows fill it and longer
        // lists have to scroll.
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({1, 1});
        rect->SetPivot({0.5f, 1});
        content->AddComponent<engine::VerticalLayoutGroup>()->childControlWidth = true;
        content->AddComponent<engine::ContentSizeFitter>()->verticalFit = engine::FitMode::PreferredSize;
        auto* scroll = view->AddComponent<engine::ScrollRect>();
        scroll->content = rect;
        scroll->horizontal = false;
        menuContent = content;
        deathContent = Element("DeathContent", canvas, {700, 520});
        dateText = Element("Date", canvas, {300, 60})->AddComponent<engine::Text>();
        menuPanel = Element("MenuRankPanel", canvas);
        deathPanel = Element("DeathRankPanel", canvas);
        for (GameObject* panel : {menuPanel, deathPanel}) {
            Element("Player-Name", panel)->AddComponent<engine::Text>()->text = "-";
            Element("Position-Number", panel)->AddComponent<engine::Text>()->text = "-";
        }
        // The copy made with this scene: the instance takes these over in its Awake.
        RankedLists* copy = nullptr;
        // During a reload the kept instance and the new scene's copy exist together, so the
        // instance is skipped to find the copy. The pointer is used unchecked below, so a
        // RankedLists other than the instance must exist at this point.
        for (RankedLists* lists : engine::FindObjectsOfType<RankedLists>(true))
            if (lists != RankedLists::Instance()) copy = lists;
        copy->leaderboardsScoreEntryPrefabNew = row;
        copy->leaderboardsContentPanel = menuContent;
        copy->leaderboardsContentPanelOnDeath = deathContent;
        copy->topHundredLeaderboardDateText = dateText;
        copy->playerRankSeparatePanel = deathPanel;
        copy->playerRankSeparatePanelTopHundredLeaderboard = menuPanel;
        copy->defaultFrogSprite = DefaultFrog();
        copy->rubySprite = Icon("ruby");
        copy->coinSprite = Icon("coin");
        copy->colorFirst = kFirst;
        copy->colorSecond = kSecond;
        copy->colorThird = kThird;
        copy->colorPodium = kPodium;
    }
    static std::shared_ptr<const engine::Sprite> DefaultFrog() {
        // The static keeps one sprite for the whole process, so scenes built by later loads share
        // the same object.
        static auto sprite = [] {
            auto s = std::make_shared<engine::Sprite>();
            s->name = "default_frog";
            return s;
        }();
        return sprite;
    }
    static std::shared_ptr<const engine::Sprite> Icon(const std::string& name) {
        // One sprite per name is kept here, so asking for "coin" again on a later load returns the
        // same object.
        static std::map<std::string, std::shared_ptr<engine::Sprite>> icons;
        auto& icon = icons[name];
        if (!icon) {
            icon = std::make_shared<engine::Sprite>();
            icon->name = name;
        }
        return icon;
    }

    /// 2025-01-31 is a Friday.
    void StartOnFriday() {
        SetServerTime("2025-01-31T10:00:00Z");
        StartGame();
        // Waits for the date and for the open gate, as both have to be in place before a test asks
        // for the day's board.
        ASSERT_TRUE(RunUntil([&] { return days && days->IsGameOpenDateKnown() && GateOpen(); }));
        // AddRival and PostOwnScore write to this board id, so the game has to have chosen the
        // same board or the lists would not show those scores.
        ASSERT_EQ(Boards()->LeaderboardId(), Friday);
    }
    /// Another player on the board with a name (none when empty) and public keys.
    std::string AddRival(const std::string& name, double score, std::map<std::string, std::string> publicData = {}) {
        // Works on the backend with the rival's own session token, so the game's signed-in player
        // is not changed. An empty name or an empty map skips its call, which leaves a player
        // without a name or without saved picture keys.
        server::SignInResult rival = Backend().SignInAnonymously(std::nullopt);
        if (!name.empty()) Backend().UpdateDisplayName(rival.sessionToken, name);
        Backend().AddPlayerScore(rival.sessionToken, Friday, score);
        if (!publicData.empty()) Backend().SavePublicData(rival.sessionToken, publicData);
        return rival.playerId;
    }
    void PostOwnScore(double score) { Await(Suite().Leaderboards().AddPlayerScore(Friday, score)); }
    std::vector<GameObject*> Rows(GameObject* container) const {
        std::vector<GameObject*> rows;
        // Children come in list order, so index 0 is the top row. The pointers are plain and must
        // be fetched again after a list is rebuilt or the scene is loaded.
        for (const auto& child : container->children()) rows.push_back(child.get());
        return rows;
    }
    // Returns the values as they stand at the call, so a test has to call it again after each
    // build. The result is dereferenced unchecked, so the lists must exist by then.
    game::ListsReportValues Report() const { return *RankedLists::ReadReportValues(); }

    engine::TemplateRef row;
    std::shared_ptr<engine::Sprite> templateCostume;
    // Every load overwrites these pointers with the objects of the new scene. They are null before
    // the first load, and a test that wants to watch an old object across a load needs an
    // engine::Ref.
    GameObject* menuContent = nullptr;
    GameObject* deathContent = nullptr;
    GameObject* menuPanel = nullptr;
    GameObject* deathPanel = nullptr;
    engine::Text* dateText = nullptr;
};

TEST_F(LeaderboardListsTest, TheMenuListShowsTheBoardAroundThePlayer) {
    StartOnFriday();
    PostOwnScore(90); // first place
    AddRival("Frog", 80);
    AddRival("Frog", 70);
    AddRival("<size=500>X", 60);
    AddRival("", 50);
    AddRival("Toad", 40);
    AddRival("Newt", 30);
    Await(Suite().Authentication().UpdatePlayerName("Hopper"));
    log.Clear();
    // The arguments are the number of attempts and the wait between them in milliseconds, here 3
    // and 1000.
    Await(Lists()->FetchScoresOnGameOpenWithScroll(3, 1000));

    const std::vector<GameObject*> rows = Rows(menuContent);
    ASSERT_EQ(rows.size(), 7u);
    const game::ListsReportValues report = Report();
    ASSERT_EQ(report.menu.size(), 7u);
    // Expected beginnings of the names, not whole names: the digits after "Frog #" are not fixed,
    // so the loop compares only as many characters as each entry has.
    const char* names[] = {"Hopper", "Frog", "Frog #", "<size=500>X", "Anonymous", "Toad", "Newt"};
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i);
        const game::ListRowReportValues& shown = report.menu[i];
        EXPECT_EQ(shown.place, i + 1);
        EXPECT_EQ(shown.name.substr(0, std::string(names[i]).size()), names[i]);
        EXPECT_EQ(shown.own, i == 0);
        EXPECT_EQ(TextOf(rows[i], "Data-container/User_position-number")->text, std::to_string(i + 1));
        // Scores fall by ten a row, so row 0 shows 90, row 2 shows 90 - 20 = 70 and row 6 shows
        // 30.
        EXPECT_EQ(TextOf(rows[i], "Data-container/User_score")->text, "SCORE: " + std::to_string(90 - 10 * i));
        // Only the first five places carry a reward, and the report's badge must agree with what
        // the row object shows.
        EXPECT_EQ(rows[i]->FindChild("Data-container/Reward-Container")->activeSelf(), i < 5);
        EXPECT_EQ(shown.badge.has_value(), i < 5);
    }
    // The suffix is a space, a hash sign and four digits, which makes ten characters with "Frog".
    EXPECT_EQ(report.menu[2].name.size(), std::string("Frog #1234").size()) << "the second Frog shows its digits";
    EXPECT_EQ(report.menu[3].name, "<size=500>X") << "markup in a name reads as written";

    // The player in first place: the place's badge and colour, the name highlighted.
    GameObject* own = rows[0];
    EXPECT_EQ(TextOf(own, "Data-container/User_username")->color, kOwnName);
    for (const char* path : {"Data-container", "Data-container/Outline-Up", "Data-container/Outline-Down"})
        EXPECT_EQ(ImageOf(own, path)->color, kFirst) << path;
    EXPECT_EQ(SpriteName(ImageOf(own, "Data-container/Reward-Container/RewardIcon")), "ruby");
    EXPECT_EQ(TextOf(own, "Data-container/Reward-Container/RewardAmount_Text")->text, "200");
    // Places 2 to 5: their badges and colours on background and outlines.
    struct Place {
        const char* icon;
        const char* amount;
        engine::Color color;
    };
    // Starts at second place, so the row with index i is compared with entry i - 1: row 1 expects
    // ruby 125 and row 4 expects coin 250.
    const Place places[] = {{"ruby", "125", kSecond}, {"coin", "500", kThird}, {"coin", "250", kPodium},
                            {"coin", "250", kPodium}};
    for (int i = 1; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SpriteName(ImageOf(rows[i], "Data-container/Reward-Container/RewardIcon")), places[i - 1].icon);
        EXPECT_EQ(TextOf(rows[i], "Data-container/Reward-Container/RewardAmount_Text")->text, places[i - 1].amount);
        for (const char* path : {"Data-container", "Data-container/Outline-Up", "Data-container/Outline-Down"})
            EXPECT_EQ(ImageOf(rows[i], path)->color, places[i - 1].color) << path;
    }
    // Fourth place: a coin badge and the podium colour, no highlight.
    EXPECT_EQ(SpriteName(ImageOf(rows[3], "Data-container/Reward-Container/RewardIcon")), "coin");
    EXPECT_EQ(TextOf(rows[3], "Data-container/Reward-Container/RewardAmount_Text")->text, "250");
    EXPECT_EQ(ImageOf(rows[3], "Data-container")->color, kPodium);
    EXPECT_NE(TextOf(rows[3], "Data-container/User_username")->color, kOwnName);
    // Sixth place: no badge, the template's colours.
    EXPECT_EQ(ImageOf(rows[5], "Data-container")->color, kTemplateColor);
    EXPECT_EQ(ImageOf(rows[5], "Data-container/Outline-Up")->color, kTemplateColor);

    EXPECT_EQ(dateText->text, "01/31/2025");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "All scores and profile pictures have been fetched and displayed."));
    // A scroll value of 1 is the top of the list, and with the player at index 0 the formula 1 -
    // 0/7 gives exactly that.
    EXPECT_EQ(report.menuScroll, 1.0f) << "the player's row is the first";

    Lists()->UpdateDateForTomorrowTopHundredLeaderboard();
    EXPECT_EQ(dateText->text, "02/01/2025") << "a warp ticket's board shows tomorrow's date";
}

TEST_F(LeaderboardListsTest, TheOwnRowOutsideThePodiumKeepsItsHighlight) {
    StartOnFriday();
    // The six rivals score 100 down to 95, so the player's 50 comes seventh, at index 6, just past
    // the rewarded places. The rival with 10 keeps the player from being the last row.
    for (int i = 0; i < 6; ++i) AddRival("Rival", 100 - i);
    PostOwnScore(50);
    AddRival("Rival", 10);
    Await(Lists()->FetchScoresOnGameOpenWithScroll(3, 1000));
    const std::vector<GameObject*> rows = Rows(menuContent);
    ASSERT_EQ(rows.size(), 8u);
    GameObject* own = rows[6];
    EXPECT_TRUE(Report().menu[6].own);
    // Outside the rewarded places only the background and the name take the own-player colours;
    // the outlines stay as in the template. In first place the place colour covers background and
    // outlines instead.
    EXPECT_EQ(ImageOf(own, "Data-container")->color, kOwnRow);
    EXPECT_EQ(TextOf(own, "Data-container/User_username")->color, kOwnName);
    EXPECT_EQ(ImageOf(own, "Data-container/Outline-Up")->color, kTemplateColor);
    EXPECT_FALSE(own->FindChild("Data-container/Reward-Container")->activeSelf());
}

TEST_F(LeaderboardListsTest, PicturesComeFromTheSavedSpriteNamesOfTheRegistryOnly) {
    struct Case {
        std::map<std::string, std::string> keys;
        const char* skin;    // the sprite shown
        const char* costume;
    };
    // There are three outcomes. A name that has a sprite shows it. A well-formed name without a
    // sprite hides the image. An empty name, or one with a path or markup in it, is ignored, which
    // leaves the default frog or the template's costume.
    const Case cases[] = {
        {{}, "default_frog", "template_costume"},
        {{{"PlayerSkinOnDeath", "frog_blue_0"}, {"PlayerCostumeOnDeath", "costume_tophat_2"}}, "frog_blue_0", "costume_tophat_2"},
        {{{"PlayerSkinOnDeath", "frog_nosuchskin_0"}}, "(hidden)", "template_costume"},
        {{{"PlayerSkinOnDeath", "../../../etc/passwd"}, {"PlayerCostumeOnDeath", "../costume_tophat_0"}}, "default_frog",
         "template_costume"},
        {{{"PlayerSkinOnDeath", "UI/panels/panel_0"}}, "default_frog", "template_costume"},
        {{{"PlayerSkinOnDeath", "<size=500>frog_blue_0"}}, "default_frog", "template_costume"},
        {{{"PlayerSkinOnDeath", "frog_blue_0/../../x_1"}}, "default_frog", "template_costume"},
        {{{"PlayerSkinOnDeath", ""}, {"PlayerCostumeOnDeath", "costume_nosuchhat_1"}}, "default_frog", "(hidden)"},
    };
    StartOnFriday();
    // The highest score puts the player in row 0, so the rival of case i stands in row i + 1.
    PostOwnScore(1000);
    double score = 900;
    // The score drops by one for each case, so the board's order is the order of the table.
    for (const Case& c : cases) AddRival("Rival", score--, c.keys);
    Await(Lists()->FetchScoresOnGameOpenWithScroll(3, 1000));
    const std::vector<GameObject*> rows = Rows(menuContent);
    ASSERT_EQ(rows.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SpriteName(ImageOf(rows[i + 1], "Data-container/User_skin")), cases[i].skin);
        EXPECT_EQ(SpriteName(ImageOf(rows[i + 1], "Data-container/User_costume")), cases[i].costume);
    }
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "etc/passwd")) << "never looked up as an asset";
}

TEST_F(LeaderboardListsTest, TheListScrollsToThePlayerAtRow50Of151) {
    StartOnFriday();
    for (int i = 0; i < 50; ++i) AddRival("Above", 1000 - i);
    PostOwnScore(500);
    // More rivals are added below than the list takes: of 130 only the nearest 100 are shown, so
    // the list has 50 + 1 + 100 = 151 rows.
    for (int i = 0; i < 130; ++i) AddRival("Below", 400 - i);
    Await(Lists()->FetchScoresOnGameOpenWithScroll(3, 1000), 3000);
    const game::ListsReportValues report = Report();
    ASSERT_EQ(report.menu.size(), 151u) << "50 above, the player, 100 below";
    EXPECT_TRUE(report.menu[50].own);
    ASSERT_TRUE(report.menuScroll);
    // The player has index 50 of 151 rows, so the expected position is 1 - 50/151, about 0.669,
    // measured from the bottom.
    EXPECT_NEAR(*report.menuScroll, 1.0 - 50.0 / 151.0, 1e-4);
}

TEST_F(LeaderboardListsTest, AFullListLoadsEveryPictureWithinTheStoresRate) {
    StartOnFriday();
    for (int i = 0; i < 100; ++i) AddRival("Above", 1000 - i, {{"PlayerSkinOnDeath", "frog_blue_0"}});
    PostOwnScore(500);
    for (int i = 0; i < 100; ++i) AddRival("Below", 400 - i, {{"PlayerSkinOnDeath", "frog_blue_0"}});
    // The player's own picture is saved through the game's services, since AddRival only covers
    // other players. With it all 201 rows expect the same skin.
    Await(Suite().CloudSave().SavePublic({{"PlayerSkinOnDeath", "frog_blue_0"}}));
    log.Clear();
    // The task is kept instead of awaited, because the loop below has to move the server's clock
    // forward while the build runs.
    engine::Task<void> building = Lists()->FetchScoresOnGameOpenWithScroll(3, 1000);
    // The store's allowance refills with the server's own time, here in step with the frames.
    int frames = 0;
    // Stops after 3600 frames, a minute of game time, so a build that never completes fails the
    // assertion instead of hanging the test.
    for (; frames < 60 * 60 && !building.IsCompleted(); ++frames) {
        // Three frames add 16 + 17 + 17 = 50 ms, so 60 frames add exactly 1000 ms in whole
        // milliseconds and the server's clock does not drift from the frames.
        Advance(std::chrono::milliseconds(frames % 3 == 0 ? 16 : 17));
        Frames(1);
    }
    ASSERT_TRUE(building.IsCompleted());
    EXPECT_LT(frames, 60) << "402 picture reads fill in within a second of the game's time";
    const std::vector<GameObject*> rows = Rows(menuContent);
    ASSERT_EQ(rows.size(), 201u);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(SpriteName(ImageOf(rows[i], "Data-container/User_skin")), "frog_blue_0") << i;
    // One line for each row, 100 + 1 + 100. The log was cleared just before the build, so nothing
    // from the start of the game is counted.
    EXPECT_EQ(log.Count("Successfully fetched profile picture for player"), 201);
    EXPECT_FALSE(log.Contains("to fetch profile picture failed")) << "no read was refused";
    EXPECT_TRUE(log.Contains("All scores and profile pictures have been fetched and displayed."));
}

TEST_F(LeaderboardListsTest, AListBuiltAfterAReloadFillsTheNewScene) {
    StartOnFriday();
    PostOwnScore(10);
    AddRival("Rival", 20);
    Await(Lists()->FetchScoresOnGameOpenWithScroll(3, 1000));
    // A Ref turns empty when its object is destroyed, which the check after the load relies on.
    // The menuContent field itself will point to the new container by then.
    engine::Ref<GameObject> oldContainer = menuContent;
    ASSERT_EQ(Rows(menuContent).size(), 2u);

    // A build under way when the scene reloads stops with its scene.
    engine::Task<void> interrupted = Lists()->FetchScoresOnGameOpenWithScroll(3, 1000);
    // Loads while the build is still waiting. Its task must still complete, as it is awaited
    // below, but without adding rows to the new container.
    engine->LoadScene("Main");
    Frames(2);
    ASSERT_FALSE(oldContainer) << "the first scene is gone";
    ASSERT_TRUE(RunUntil([&] { return days && days->IsGameOpenDateKnown(); }));
    Await(interrupted);
    EXPECT_TRUE(Rows(menuContent).empty()) << "nothing of the earlier scene's build lands in the new one";
    EXPECT_TRUE(Report().menu.empty());

    Await(Lists()->FetchScoresOnGameOpenWithScroll(3, 1000));
    Await(Lists()->GetCurrentPlayerScoreAndNameWithRetryForTopHundredLeaderboard(3, 1000));
    EXPECT_EQ(Rows(menuContent).size(), 2u);
    EXPECT_EQ(Report().menu.size(), 2u);
    EXPECT_EQ(dateText->text, "01/31/2025");
    // The rival has 20 points and the player 10, so the panel in the new scene shows second place.
    EXPECT_EQ(TextOf(menuPanel, "Position-Number")->text, "# 2:");
}

TEST_F(LeaderboardListsTest, ANewerBuildOfAListSupersedesAnOlderOne) {
    StartOnFriday();
    PostOwnScore(10);
    for (int i = 0; i < 4; ++i) AddRival("Rival", 20 + i);
    engine::Task<void> first = Lists()->FetchScoresOnDeathWithScroll(3, 1000);
    // One frame lets the first build send its query, so it is replaced while running and not
    // before it began.
    Frames(1); // its query under way
    engine::Task<void> second = Lists()->FetchScoresOnDeathWithScroll(3, 1000);
    // The plain list fills the same container as the scrolling one, so it replaces the second
    // build as well. Being the last one started, it decides what the rows look like.
    engine::Task<void> plain = Lists()->FetchScoresOnDeathWithRetry(3, 1000);
    // Replaced builds have to complete as well, or whoever awaits them would wait forever.
    Await(first);
    Await(second);
    Await(plain);
    EXPECT_EQ(Rows(deathContent).size(), 5u) << "one build's rows, not three";
    const game::ListsReportValues report = Report();
    ASSERT_EQ(report.death.size(), 5u);
    for (const game::ListRowReportValues& shown : report.death) {
        EXPECT_FALSE(shown.own) << "the plain list highlights nothing";
        EXPECT_FALSE(shown.badge);
    }
    // Builds that were replaced must not report success either, so the line appears once for three
    // calls.
    EXPECT_EQ(log.Count("Successfully fetched scores on death on attempt 1."), 1);
}

TEST_F(LeaderboardListsTest, RankPanelsAndThePlainListShowPlainNames) {
    StartOnFriday();
    // Eleven rivals with 100 down to 90 points put the player's 50 in place 12. They share one
    // name, with spaces around it and markup inside, to show that the plain form adds no digits
    // and changes nothing.
    for (int i = 0; i < 11; ++i) AddRival(" Lily <b>Pad</b> ", 100 - i);
    PostOwnScore(50);
    Await(Suite().Authentication().UpdatePlayerName("Hop#per"));
    Await(Lists()->GetCurrentPlayerScoreAndNameWithRetry(3, 1000));
    EXPECT_EQ(TextOf(deathPanel, "Position-Number")->text, "# 12:");
    EXPECT_EQ(Report().deathRankPanel->name, "Hop#per");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Successfully fetched player score and name on attempt 1."));

    Await(Lists()->FetchScoresOnDeathWithRetry(3, 1000));
    const game::ListsReportValues report = Report();
    ASSERT_EQ(report.death.size(), 12u);
    EXPECT_EQ(report.death[0].name, " Lily <b>Pad</b> ") << "plain form: nothing trimmed, markup as written";
    EXPECT_EQ(report.death[1].name, " Lily <b>Pad</b> ") << "and no suffix";
    EXPECT_EQ(report.death[11].name, "Hop#per");
    // The plain list does not mark the player's row, so even the own row keeps the template's
    // colour.
    EXPECT_EQ(ImageOf(Rows(deathContent)[11], "Data-container")->color, kTemplateColor);
}

TEST_F(LeaderboardListsTest, FailedAttemptsOfTheListsAndPanels) {
    StartOnFriday();
    PostOwnScore(10);
    AddRival("Rival", 20);

    // One planned failure uses up the first attempt only, so the second one has to build the list.
    Suite().Faults().FailNext("Leaderboards.GetPlayerRange", services::FaultKind::RequestFailed, 1);
    log.Clear();
    Await(Lists()->FetchScoresOnGameOpenWithScroll(3, 1000));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attempt 1 failed: "));
    EXPECT_TRUE(log.Contains("Retrying in 1000ms..."));
    EXPECT_EQ(Rows(menuContent).size(), 2u) << "the second attempt built the list";

    // Three planned failures use up all three attempts. The waits fall between attempts, so there
    // are two of them.
    Suite().Faults().FailNext("Leaderboards.GetPlayerRange", services::FaultKind::Failure, 3);
    log.Clear();
    Await(Lists()->FetchScoresOnGameOpenWithScroll(3, 1000));
    EXPECT_EQ(log.Count("Retrying in 1000ms..."), 2) << "no wait after the last attempt";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to fetch leaderboard data after maximum retries."));
    EXPECT_TRUE(Rows(menuContent).empty()) << "the menu list is cleared before its first attempt";

    // The plain list and the panels retry only the board's own errors.
    Suite().Faults().FailNext("Leaderboards.GetPlayerRange", services::FaultKind::Failure, 3);
    log.Clear();
    Await(Lists()->FetchScoresOnDeathWithRetry(3, 1000));
    // The scrolling list above also retried a request that failed to get through; here each of the
    // three attempts has to meet an error from the board itself to be counted.
    EXPECT_EQ(log.Count("to fetch scores on death failed: "), 3);
    EXPECT_TRUE(log.Contains("Failed to fetch scores on death after maximum retries."));
    Suite().Faults().FailNext("Leaderboards.GetPlayerScore", services::FaultKind::RequestFailed, 1);
    // Only one failure is planned, so a retry would have succeeded and nothing would have reached
    // the caller. A non-null failure shows that the first error was passed on at once.
    EXPECT_NE(FailureOf(Lists()->GetCurrentPlayerScoreAndNameWithRetry(3, 1000)), nullptr)
        << "a request that did not get through reaches the caller";

    // A picture read refused by the store is retried, then given up, and the list goes on.
    Suite().Faults().FailAlways("CloudSave.LoadPublic", services::FaultKind::RateLimited);
    log.Clear();
    Await(Lists()->FetchScoresOnGameOpenWithScroll(3, 1000));
    for (int attempt = 1; attempt <= 3; ++attempt)
        EXPECT_EQ(log.Count(fmt::format("Attempt {0} to fetch profile picture failed: ", attempt)), 2) << attempt;
    EXPECT_EQ(log.Count("Failed to fetch profile picture for player "), 2);
    EXPECT_EQ(Rows(menuContent).size(), 2u);
    EXPECT_TRUE(log.Contains("All scores and profile pictures have been fetched and displayed."));
}

} // namespace
