/*
 * Takes recorded runs through ghost playback and checks what shows on screen. Records are written
 * as JSON and handed to the manager, which makes ghosts from a template; the ghosts are then
 * stepped frame by frame while place, sprites, flips and trail are compared with the record. The
 * order is add, load, start, since a loaded ghost waits at the marker until it is started. Tests
 * with a step of an eighth of a second compare places exactly. The last two tests cover a fade by
 * distance and a mask that follows the frog.
 */
#include "support/EngineFixture.hpp"

#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "engine/render/Renderer.hpp"
#include "game/daily/DayManager.hpp"
#include "game/player/PlayerMovement.hpp"
#include "game/ghosts/CanvasGroupFade2D.hpp"
#include "game/cosmetics/CosmeticNames.hpp"
#include "game/ghosts/PlayerMaskController.hpp"
#include "game/ghosts/PositionLoggerForDemo.hpp"
#include "game/ghosts/PositionReplayerForDemo.hpp"
#include "game/ghosts/ReplayManagerCloud.hpp"

#include <cmath>
#include <functional>
#include <memory>
#include <string>

using game::PositionReplayerForDemo;
using game::ReplayData;
using game::ReplayManagerCloud;

namespace {

/// A record of samples at these times and x positions, the frog's green skin throughout.
ReplayData Record(const std::vector<float>& times, const std::vector<float>& xs, const std::string& trail = "None") {
    // The lists run in parallel, one entry per time stamp, and xs is read by the index of times,
    // so it must be at least as long.
    ReplayData r;
    for (size_t i = 0; i < times.size(); ++i) {
        r.timeStamps.push_back(times[i]);
        r.positions.push_back({xs[i], 0.0f, 0.0f});
        // Skins cycle through four names, so sample 5 has frog_green_1, and odd samples are
        // flipped. Neighbours therefore differ in both, which makes a change of segment visible.
        r.playerSpriteNames.push_back("frog_green_" + std::to_string(i % 4));
        r.playerFlipStates.push_back(i % 2 == 1);
        // From the second sample on there is no costume name while the flip below stays true, so a
        // test can tell the recorded flip from that of the empty costume.
        r.costumeSpriteNames.push_back(i == 0 ? "costume_tophat_0" : "");
        r.costumeFlipStates.push_back(true);
        r.playerTrailNames.push_back(trail);
    }
    return r;
}

// The ghost template as the game has it (skin renderer on the root, a costume
// renderer, a trail object and a name tag), the manager with it, a start
// marker and a frog tagged "Player".
class GhostPlaybackTest : public EngineFixture {
protected:
    // The engine is started with the wanted step before the template, marker, manager and frog are
    // made, so these belong to the engine the test runs on.
    explicit GhostPlaybackTest(double step = 1.0 / 60.0) {
        StartEngineAgain(engine::EngineConfig{step, step});
        // The mask test reads a setting and expects its default, so settings start out deleted.
        engine::PlayerPrefs::DeleteAll();
        emptyTrail = std::make_shared<game::PlayerTrail>();
        // The body runs for a ghost when it is made, not here. It reads emptyTrail and blank
        // through this, so both must be set before the first load.
        ghostTemplate = std::make_shared<engine::Template>("Ghost", [this](engine::GameObject* parent) {
            engine::GameObject* root = engine::GameObject::Create("Ghost", parent);
            root->SetTag("Ghost");
            root->AddComponent<engine::SpriteRenderer>();
            auto* replayer = root->AddComponent<PositionReplayerForDemo>();
            replayer->costumeRenderer = engine::GameObject::Create("Costume", root)->AddComponent<engine::SpriteRenderer>();
            replayer->trailRenderer = engine::GameObject::Create("Trail", root);
            // Starts switched off, so that finding it active shows that playback applied a trail.
            replayer->trailRenderer->SetActive(false);
            // The fixture keeps the same pointers for the empty trail and costume, so tests can
            // recognise the fallbacks by identity instead of by content.
            replayer->trailEmpty = emptyTrail;
            replayer->costumeEmpty = blank;
            engine::GameObject* tag = engine::GameObject::Create("NameTag", root);
            tag->AddComponent<engine::Text>()->text = "Ghost";
            return root;
        });
        marker = engine::GameObject::Create("GhostStart");
        marker->transform().SetPosition({-3.0f, 1.0f, 0.0f});
        engine::GameObject* holder = engine::GameObject::Create("ReplayManagerCloud");
        manager = holder->AddComponent<ReplayManagerCloud>();
        manager->replayPrefab = ghostTemplate;
        manager->replayPositionAtBeginning = marker;
        frog = engine::GameObject::Create("Player");
        frog->SetTag("Player");
        // One frame lets the new components start; the log is emptied after it, so that counts in
        // a test leave out the messages of the set-up.
        Frames(1);
        log.Clear();
    }

    // Clears first, so the manager holds this record alone. A refused record still yields a ghost,
    // so callers test hasRecord() as well as the pointer; null means that no ghost was made.
    PositionReplayerForDemo* LoadOne(const std::string& json, const std::string& name = "Rana") {
        manager->ClearReplays();
        manager->AddReplay(json, name);
        manager->LoadReplays();
        auto ghosts = manager->Replayers();
        return ghosts.empty() ? nullptr : ghosts.back();
    }
    float GhostX(PositionReplayerForDemo* g) const { return g->transform().position().x; }

    std::shared_ptr<game::PlayerTrail> emptyTrail;
    std::shared_ptr<const engine::Sprite> blank = std::make_shared<engine::Sprite>();
    engine::TemplateRef ghostTemplate;
    engine::GameObject* marker = nullptr;
    engine::GameObject* frog = nullptr;
    ReplayManagerCloud* manager = nullptr;
};

// 0.125 and the sample times used with it are exact in binary, so a segment of half a second takes
// exactly four steps and places can be compared with EXPECT_EQ.
class GhostPlaybackEighthStepTest : public GhostPlaybackTest {
protected:
    GhostPlaybackEighthStepTest() : GhostPlaybackTest(0.125) {}
};

// A step of 0.125 s is a quarter of a 0.5 s segment, and a quarter of the 4 units between samples
// is 1. The stamps begin at 10, which shows that playback counts from the first stamp and not from
// zero.
TEST_F(GhostPlaybackEighthStepTest, AHalfSecondSegmentShowsFourPlacesThenTheNextSegmentsStart) {
    PositionReplayerForDemo* ghost = LoadOne(Record({10.0f, 10.5f, 11.0f}, {0.0f, 4.0f, 8.0f}).ToJson());
    ASSERT_TRUE(ghost);
    EXPECT_EQ(GhostX(ghost), -3.0f); // waits at the marker
    ghost->StartReplay();
    // Read before a frame has run: StartReplay itself moves the ghost from the marker to the first
    // sample.
    std::vector<float> xs{GhostX(ghost)};
    for (int step = 0; step < 9; ++step) {
        Frames(1);
        xs.push_back(GhostX(ghost));
    }
    const std::vector<float> want{0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 7.0f, 7.0f};
    EXPECT_EQ(xs, want); // the last sample's place is never shown exactly
    // Two segments of four steps show places 0 to 7. The eighth step ends the second segment, so
    // the index moves to the last sample while the place stays at 7.
    EXPECT_EQ(ghost->currentIndex(), 2);
}

TEST_F(GhostPlaybackEighthStepTest, SpritesAndFlipsOfASampleAreHeldForItsSegment) {
    PositionReplayerForDemo* ghost = LoadOne(Record({0.0f, 0.5f, 1.0f}, {0.0f, 1.0f, 2.0f}).ToJson());
    auto* skin = ghost->gameObject()->GetComponent<engine::SpriteRenderer>();
    auto* costume = ghost->costumeRenderer.Get();
    ghost->StartReplay();
    // The checks come before the step, so they see the state after 0, 1, 2 and 3 steps. The fourth
    // step begins the second segment, whose values are checked below.
    for (int step = 0; step < 4; ++step) {
        EXPECT_EQ(skin->sprite()->name, "frog_green_0");
        EXPECT_FALSE(skin->flipX());
        EXPECT_EQ(costume->sprite()->name, "costume_tophat_0");
        EXPECT_TRUE(costume->flipX());
        Frames(1);
    }
    EXPECT_EQ(skin->sprite()->name, "frog_green_1");
    EXPECT_TRUE(skin->flipX());
    // A costume that is not found shows the empty costume, unflipped whatever was recorded.
    EXPECT_EQ(costume->sprite(), blank);
    EXPECT_FALSE(costume->flipX());
}

TEST_F(GhostPlaybackEighthStepTest, ShortAndOddRecords) {
    // One sample: it starts (its trail is applied) and ends at once, at the marker.
    PositionReplayerForDemo* one = LoadOne(Record({1.0f}, {5.0f}).ToJson());
    one->StartReplay();
    Frames(3);
    EXPECT_TRUE(log.Contains("Replay started"));
    EXPECT_TRUE(one->trailRenderer->activeSelf());
    EXPECT_EQ(GhostX(one), -3.0f);
    // No samples: it never moves.
    log.Clear();
    PositionReplayerForDemo* none = LoadOne(ReplayData{}.ToJson());
    EXPECT_TRUE(log.Contains("No positions found in the replay data."));
    none->StartReplay();
    EXPECT_TRUE(log.Contains("Replaydata position count 0"));
    // Equal and decreasing time stamps are skipped within one step.
    PositionReplayerForDemo* odd = LoadOne(Record({1.0f, 1.0f, 0.5f, 1.0f, 1.25f}, {0, 1, 2, 3, 4}).ToJson());
    // No frame runs before the checks: StartReplay itself passes 1.0 -> 1.0 (0 s) and 1.0 -> 0.5
    // (-0.5 s) and stops at index 2.
    odd->StartReplay();
    EXPECT_EQ(GhostX(odd), 2.0f); // the first segment that lasts: 0.5 -> 1.0
    EXPECT_EQ(odd->currentIndex(), 2);
}

TEST_F(GhostPlaybackEighthStepTest, ASpriteThatIsNotFoundIsLoggedOnceAndTheLastOneStays) {
    ReplayData r = Record({0.0f, 0.5f, 1.0f, 1.5f}, {0, 1, 2, 3});
    r.playerSpriteNames = {"frog_green_2", "", "", ""}; // a renderer that showed nothing
    PositionReplayerForDemo* ghost = LoadOne(r.ToJson());
    ASSERT_TRUE(ghost);
    auto* skin = ghost->gameObject()->GetComponent<engine::SpriteRenderer>();
    ghost->StartReplay();
    // Twelve steps of 0.125 s cover the full 1.5 s. The second and third segments both miss their
    // sprite, yet the message below is counted once.
    Frames(12);
    EXPECT_EQ(skin->sprite()->name, "frog_green_2");
    EXPECT_EQ(log.Count("Player sprite '' not found."), 1);
}

TEST_F(GhostPlaybackEighthStepTest, CosmeticsThisGameDoesNotHaveShowTheirFallbacksAndAreLoggedOnce) {
    // The record of a player whose game has a newer skin, costume and trail.
    ReplayData r = Record({0.0f, 0.5f, 1.0f, 1.5f, 2.0f}, {0, 1, 2, 3, 4});
    // Five samples make four segments; the last sample only ends the fourth. Each list has its
    // unknown names at other places, so the fallbacks are tested apart from one another.
    r.playerSpriteNames = {"frog_green_0", "frog_nebula_1", "frog_nebula_1", "frog_green_1", "frog_green_1"};
    r.costumeSpriteNames = {"costume_tophat_0", "costume_crown_0", "frog_green_0", "costume_tophat_0", ""};
    r.playerTrailNames = {"trail_gold", "trail_rainbow", "trail_gold", "trail_gold", "None"};
    PositionReplayerForDemo* ghost = LoadOne(r.ToJson(), "Newer");
    ASSERT_TRUE(ghost && ghost->hasRecord()) << ::testing::PrintToString(log.Messages());
    // Written while loading, before the start. The names come as skins, then costumes, then
    // trails, and frog_nebula_1 is listed once though two samples have it. frog_green_0 is listed
    // because it stands among the costumes, where it is unknown.
    EXPECT_EQ(log.Count("The ghost of Newer wears cosmetics this game does not have (frog_nebula_1, costume_crown_0, "
                        "frog_green_0, trail_rainbow)"),
              1);
    auto* skin = ghost->gameObject()->GetComponent<engine::SpriteRenderer>();
    auto* costume = ghost->costumeRenderer.Get();
    ghost->StartReplay();
    // The known trail is taken from the first segment and must differ from the empty one, or the
    // trail column below could not tell them apart.
    const auto gold = ghost->currentPlayerTrail();
    ASSERT_TRUE(gold && gold != emptyTrail);
    struct Segment {
        const char* skin;
        std::shared_ptr<const engine::Sprite> costumeOrBlank; // null: the recorded costume
        std::shared_ptr<const game::PlayerTrail> trail;
    };
    const Segment segments[] = {{"frog_green_0", nullptr, gold},
                                {"frog_green_0", blank, emptyTrail}, // the skin before stays
                                {"frog_green_0", blank, gold},       // a skin's name is no costume
                                {"frog_green_1", nullptr, gold}};
    // Checked at the start of a segment, then moved on by four steps, which is 0.5 s and so the
    // start of the next one.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(skin->sprite()->name, segments[i].skin) << "segment " << i;
        if (segments[i].costumeOrBlank) EXPECT_EQ(costume->sprite(), segments[i].costumeOrBlank) << "segment " << i;
        else EXPECT_EQ(costume->sprite()->name, "costume_tophat_0") << "segment " << i;
        EXPECT_EQ(ghost->currentPlayerTrail(), segments[i].trail) << "segment " << i;
        Frames(4);
    }
    // The one report at loading takes the place of messages during playback, such as the "Player
    // sprite '' not found." of the test above.
    EXPECT_FALSE(log.Contains("could not be found"));
    EXPECT_FALSE(log.Contains("not found."));
    EXPECT_EQ(log.Count("wears cosmetics this game does not have"), 1);
}

// From 3e38 to -3e38 is a difference of -6e38, past the float limit of about 3.4e38, so a place
// between the two samples would come out infinite. The ghost is still made, but without a record,
// and starting it leaves it at the marker.
TEST_F(GhostPlaybackTest, ARecordBeyondAnyRunsReachIsRefusedAndTheGhostStaysPut) {
    // Finite, but their differences overflow a float.
    ReplayData r = Record({0.0f, 0.5f, 1.0f, 1.5f}, {3e38f, -3e38f, 3e38f, -3e38f});
    PositionReplayerForDemo* ghost = LoadOne(r.ToJson());
    ASSERT_TRUE(ghost);
    EXPECT_FALSE(ghost->hasRecord());
    EXPECT_TRUE(log.Contains("beyond the reach of any run"));
    ghost->StartReplay();
    Frames(20);
    EXPECT_EQ(GhostX(ghost), -3.0f);
    EXPECT_TRUE(std::isfinite(ghost->transform().position().y));
}

TEST_F(GhostPlaybackEighthStepTest, TheEmptyTrailIsAppliedAtTheStartAndNotAgain) {
    PositionReplayerForDemo* ghost = LoadOne(Record({0.0f, 0.25f, 0.5f, 0.75f}, {0, 1, 2, 3}).ToJson());
    ghost->trailRenderer->SetActive(false);
    ghost->StartReplay();
    EXPECT_EQ(ghost->currentPlayerTrail(), emptyTrail);
    EXPECT_TRUE(ghost->trailRenderer->activeSelf());
    ghost->trailRenderer->SetActive(false); // would be switched on again by a second set-up
    // Eight steps are 1 s, more than the 0.75 s of the record, so the changes of segment have all
    // been passed when the trail object is looked at again.
    Frames(8);
    EXPECT_FALSE(ghost->trailRenderer->activeSelf());
    EXPECT_GE(log.Count("Using TRAIL_EMPTY for null or 'None' trail."), 4); // once a segment
}

// Ghosts come in the order in which the records were added. A record that cannot be read keeps its
// place with a ghost that has none, so the indexes below match the three AddReplay calls.
TEST_F(GhostPlaybackTest, TheManagerMakesAGhostPerRecordAtTheMarkerWithItsNameAsPlainText) {
    EXPECT_EQ(ReplayManagerCloud::Instance(), manager);
    manager->AddReplay(Record({0, 1}, {0, 1}).ToJson(), "<size=300%>Big</size>");
    manager->AddReplay("{\"positions\":[{\"x\":\"secret text\"}]}", "Broken");
    manager->AddReplay(Record({0, 1}, {0, 1}).ToJson(), "Third");
    manager->LoadReplays();
    auto ghosts = manager->Replayers();
    ASSERT_EQ(ghosts.size(), 3u);
    EXPECT_EQ(ghosts[0]->transform().position().y, 1.0f);
    auto* tag = ghosts[0]->gameObject()->GetComponentInChildren<engine::Text>();
    EXPECT_EQ(tag->text, "<size=300%>Big</size>");
    // With rich text off, markup in a player's name is shown as typed and cannot change the size
    // of the tag.
    EXPECT_FALSE(tag->richText);
    EXPECT_FALSE(ghosts[1]->hasRecord());
    EXPECT_TRUE(log.Contains("characters is refused"));
    // The refusal gives the length of the text but not its content, so what a record holds does
    // not reach the log.
    EXPECT_FALSE(log.Contains("secret text"));
    EXPECT_EQ(log.Count("All replays have been loaded."), 1);
    // The broken record counts too.
    EXPECT_EQ(manager->replayLoadCounter(), 3);
    // A ghost that is gone by the start is skipped; one without a record does not start.
    engine::Destroy(ghosts[2]->gameObject());
    // The destruction takes effect by the end of this frame. From here on ghosts[2] must not be
    // used, as the vector holds plain pointers.
    Frames(1);
    manager->StartReplays();
    EXPECT_TRUE(ghosts[0]->started());
    EXPECT_FALSE(ghosts[1]->started());
    EXPECT_EQ(log.Count("Replay started"), 1);
    // A later copy of the manager removes itself.
    engine::GameObject::Create("Copy")->AddComponent<ReplayManagerCloud>();
    Frames(1);
    EXPECT_EQ(ReplayManagerCloud::Instance(), manager);
    manager->ClearReplays();
    manager->LoadReplays();
    EXPECT_TRUE(log.Contains("No replay jsons found in the replay manager."));
}

TEST_F(GhostPlaybackTest, AfterAReloadGhostsArePlacedAtTheNewScenesMarker) {
    EXPECT_EQ(GhostX(LoadOne(Record({0, 1}, {0, 1}).ToJson())), -3.0f);
    engine::Destroy(marker); // the scene it belonged to is gone
    // Lets the old marker go before another of the same name is made. The new one is not assigned
    // to the manager, so the name GhostStart is all that links them.
    Frames(1);
    engine::GameObject* next = engine::GameObject::Create("GhostStart");
    next->transform().SetPosition({7.0f, 2.0f, 0.0f});
    PositionReplayerForDemo* ghost = LoadOne(Record({0, 1}, {0, 1}).ToJson());
    ASSERT_TRUE(ghost);
    EXPECT_EQ(GhostX(ghost), 7.0f);
}

TEST_F(GhostPlaybackEighthStepTest, StartingAgainRestartsTheOnePlayback) {
    PositionReplayerForDemo* ghost = LoadOne(Record({0.0f, 0.5f, 1.0f}, {0.0f, 4.0f, 8.0f}).ToJson());
    ghost->StartReplay();
    Frames(2);
    // Two steps had brought the ghost to 2. The restart puts it back to 0, and the next step gives
    // 1.
    ghost->StartReplay();
    Frames(1);
    EXPECT_EQ(GhostX(ghost), 1.0f); // one step into the first segment, not two playbacks racing
}

TEST_F(GhostPlaybackTest, GhostsOfAnotherDaysMapAreNotRaced) {
    auto* day = engine::GameObject::Create("DayManager")->AddComponent<game::DayManager>();
    // The component is disabled and its dates are set by hand, so the test decides which day it
    // is.
    day->SetEnabled(false);
    day->dateWhenGameOpened = "01/29/2025";
    day->tomorrowsDateWhenGameOpened = "01/30/2025";
    ReplayData today = Record({0, 1}, {0, 1});
    today.mapDate = "01/29/2025";
    ReplayData yesterday = today;
    yesterday.mapDate = "01/28/2025";
    ReplayData undated = today;
    undated.mapDate = "";
    for (const ReplayData* r : {&today, &yesterday, &undated}) manager->AddReplay(r->ToJson(), "p");
    manager->LoadReplays();
    // Today's and the undated record remain; the one of the day before is left out and named in
    // the log.
    EXPECT_EQ(manager->Replayers().size(), 2u);
    EXPECT_TRUE(log.Contains("A ghost recorded on the map of 01/28/2025 is not raced on the map of 01/29/2025."));
    // On tomorrow's map only tomorrow's ghosts (and undated ones) run.
    day->isNextDaysMapInProgress = true;
    manager->ClearReplays();
    for (const ReplayData* r : {&today, &undated}) manager->AddReplay(r->ToJson(), "p");
    manager->LoadReplays();
    // The map is now that of 01/30/2025, so the record of 01/29/2025 is refused too and the
    // undated one remains.
    EXPECT_EQ(manager->Replayers().size(), 1u);
}

TEST_F(GhostPlaybackTest, AGhostStartedWithTheFrogStaysInStepOverALongRun) {
    // x grows by 3 units a second, so a ghost one frame late is 3 / 60 = 0.05 off. The limit of
    // 0.1 at the end therefore allows less than two frames of lag.
    auto path = [](int frame) {
        const float t = static_cast<float>(frame) / 60.0f;
        return engine::Vec3{3.0f * t, std::sin(t), 0.0f};
    };
    // A recorded run: the recorder on a frog that follows the path.
    auto* recorder = frog->AddComponent<game::PositionLoggerForDemo>();
    constexpr int kFrames = 60 * 60 * 3; // three minutes
    // After 3600 s neighbouring floats lie about 0.00024 s apart. Errors of that size would add up
    // over three minutes if playback summed rounded steps.
    Frames(60 * 60 * 60); // an hour into the game: the clock's floats are coarse by then
    recorder->isSaving = true;
    for (int f = 0; f < kFrames; ++f) {
        frog->transform().SetPosition(path(f));
        Frames(1);
    }
    const std::string json = recorder->replayData().ToJson();
    recorder->isSaving = false;
    // Guards the comparison below against a record that is empty or too sparse to follow the path.
    ASSERT_GT(recorder->replayData().Count(), 600u);

    // The same run again with its ghost started at the same moment.
    PositionReplayerForDemo* ghost = LoadOne(json);
    ASSERT_TRUE(ghost);
    ghost->StartReplay();
    float worst = 0.0f;
    // The ghost runs 16 frames ahead of the frog, so the last frame compared is 10759 + 16 = 10775
    // of 10800. Stopping 40 frames early keeps the end of the record out of the comparison.
    for (int f = 0; f < kFrames - 40; ++f) {
        frog->transform().SetPosition(path(f));
        Frames(1);
        // The ghost's first sample is the one taken 16 frames into its run.
        const engine::Vec3 g = ghost->transform().position();
        const engine::Vec3 want = path(f + 16);
        // Keeps the largest error of the whole run, so drift that grows and a single jump both
        // show.
        worst = std::max(worst, std::hypot(g.x - want.x, g.y - want.y));
    }
    EXPECT_LT(worst, 0.1f);
}

TEST_F(GhostPlaybackTest, TheNameTagShowsOnlyBeyondTheFadeDistance) {
    engine::GameObject* tag = engine::GameObject::Create("NameTag");
    auto* group = tag->AddComponent<engine::CanvasGroup>();
    auto* fade = tag->AddComponent<game::CanvasGroupFade2D>();
    fade->canvasGroup = group;
    struct Case {
        engine::Vec3 frogAt;
        float alpha;
    };
    // The tag stands at the origin. (3, 4) is exactly 5 away and still hidden, 5.01 shows, and 9
    // along z alone stays hidden because depth does not count.
    const Case cases[] = {{{5.0f, 0.0f, 0.0f}, 0.0f},  {{3.0f, 4.0f, 0.0f}, 0.0f},  {{5.01f, 0.0f, 0.0f}, 1.0f},
                          {{0.0f, 0.0f, 9.0f}, 0.0f},  {{0.0f, 6.0f, -2.0f}, 1.0f}, {{0.0f, 0.0f, 0.0f}, 0.0f}};
    // The cases run on the same group, and with the fade speed as it comes one frame is enough to
    // reach the target in either direction.
    for (const Case& c : cases) {
        frog->transform().SetPosition(c.frogAt);
        Frames(1);
        EXPECT_FLOAT_EQ(group->alpha, c.alpha) << c.frogAt.x << "," << c.frogAt.y << "," << c.frogAt.z;
    }
    // A slower fade moves a share of the way each frame.
    fade->fadeSpeed = 1.0f;
    frog->transform().SetPosition({10.0f, 0.0f, 0.0f});
    Frames(1);
    // The last case left alpha at 0, so one frame at this speed goes half of the way to 1.
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);
}

TEST_F(GhostPlaybackTest, TheMaskFollowsTheFrogWithTheRadiusSetting) {
    engine::GameObject* body = engine::GameObject::Create("GhostBody");
    auto* sprite = body->AddComponent<engine::SpriteRenderer>();
    body->AddComponent<game::PlayerMaskController>();
    auto other = engine::GameObject::Create("OtherGhost")->AddComponent<engine::SpriteRenderer>();
    frog->transform().SetPosition({2.0f, 3.0f, 0.0f});
    Frames(1);
    // The -1 is what GetFloat returns for a value that was not set, so 0.5 shows that the
    // controller wrote its default radius.
    EXPECT_FLOAT_EQ(sprite->material()->GetFloat("_MaskRadius", -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(sprite->material()->GetVector("_PlayerPosition").y, 3.0f);
    EXPECT_FLOAT_EQ(sprite->material()->GetColor("_MaskColor", {}).a, 0.5f);
    EXPECT_FLOAT_EQ(other->material()->GetFloat("_MaskRadius", -1.0f), -1.0f); // its own copy only
    engine::PlayerPrefs::SetFloat("maskRadiusPlayer", 0.0f);
    Frames(1);
    // The setting is read again while the game runs, and zero counts as a radius, not as a missing
    // setting.
    EXPECT_FLOAT_EQ(sprite->material()->GetFloat("_MaskRadius", -1.0f), 0.0f);
    engine::PlayerPrefs::DeleteAll();
}

} // namespace
