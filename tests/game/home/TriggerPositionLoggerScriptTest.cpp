/*
 * Drives the trigger at the home's exit that turns a waiting frog into a running one. The fixture
 * wires the zone to a session, a meta manager with a door, a tutorial and a blocker; a test then
 * places a body in the zone and steps frames so that physics reports the contact. Results are read
 * from two sides: the state of the wired objects, and counts of log lines, which reveal a run
 * started twice where flags would look the same. Each object begins in the state opposite to the
 * one a run start leaves, so an unchanged value fails.
 */
#include "../run/RunFixture.hpp"

#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/daily/DayManager.hpp"
#include "game/home/MetaManager.hpp"
#include "game/ghosts/PositionLoggerForDemo.hpp"
#include "game/ghosts/ReplayManagerCloud.hpp"
#include "game/home/TriggerPositionLoggerScript.hpp"

namespace {

class TriggerPositionLoggerScriptTest : public RunFixture {
protected:
    TriggerPositionLoggerScriptTest() {
        engine::GameObject::Create("Replays")->AddComponent<game::ReplayManagerCloud>();
        frog->positionLogger = frogObject->AddComponent<game::PositionLoggerForDemo>();
        // Starts set so that the first test can see the run start clear it.
        frog->isPlayerInStore = true;

        session->purse = engine::GameObject::Create("Purse");
        session->dayManager = engine::GameObject::Create("DayManager")->AddComponent<game::DayManager>();

        auto* home = engine::GameObject::Create("MetaManager");
        meta = home->AddComponent<game::MetaManager>();
        meta->player_home_door = engine::GameObject::Create("Door")->AddComponent<engine::SpriteRenderer>();
        meta->open_door = Door("door_open");
        meta->closed_door = Door("door_closed");
        // The door begins open, which lets a closed one be read as the effect of the trigger, and
        // an open one as proof that it did not fire.
        meta->player_home_door->SetSprite(meta->open_door);

        // The zone sits at the origin, where the tests place the frog; moving it to x = 10 takes
        // it well clear.
        exitZone = Zone("Exit", {0, 0}, {1, 2})->AddComponent<game::TriggerPositionLoggerScript>();
        exitZone->tutorialDisplay = engine::GameObject::Create("Tutorial");
        exitZone->colliderForPlayerHome = engine::GameObject::Create("HomeBlocker");
        exitZone->colliderForPlayerHome->SetActive(false);
        exitZone->metaManager = meta;
        exitZone->sessionHandler = session;
    }

    // Makes a new sprite on each call, so the open and closed doors are different pointers and can
    // be told apart by comparison.
    static std::shared_ptr<const engine::Sprite> Door(const std::string& name) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        return sprite;
    }

    game::MetaManager* meta = nullptr;
    game::TriggerPositionLoggerScript* exitZone = nullptr;
};

TEST_F(TriggerPositionLoggerScriptTest, RunStartsOnceHoweverLongTheFrogStaysInTheExit) {
    PlaceFrog({0, 0});
    Frames(60);

    EXPECT_TRUE(session->isGameStarted);
    // The failed first fetch is expected here and serves as a counter: a second run start would
    // log the line again.
    EXPECT_EQ(log.Count("Attempt 1 failed"), 1) << "one run start, one date fetch";
    EXPECT_EQ(log.Count("Starting all replays"), 1);
    // Of the 60 frames stepped, one yields no stay line, which leaves 59.
    EXPECT_EQ(log.Count("Yahoo, player position is now logging! (Unless its already being recorder)"), 59)
        << "one line per stay step";
    EXPECT_FALSE(session->purse->activeSelf());
    EXPECT_FALSE(exitZone->tutorialDisplay->activeSelf());
    EXPECT_TRUE(exitZone->colliderForPlayerHome->activeSelf());
    EXPECT_EQ(meta->player_home_door->sprite(), meta->closed_door);
    EXPECT_FALSE(frog->isPlayerInStore);
}

TEST_F(TriggerPositionLoggerScriptTest, OnlyTheFrogStartsTheRun) {
    auto* crate = engine::GameObject::Create("Crate");
    // Without gravity the crate stays at the origin, inside the zone, for all ten frames;
    // otherwise it could fall out and the test would pass for the wrong reason.
    crate->AddComponent<engine::Rigidbody2D>()->gravityScale = 0.0f;
    crate->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
    Frames(10);
    EXPECT_FALSE(session->isGameStarted);
    EXPECT_TRUE(exitZone->tutorialDisplay->activeSelf());
    EXPECT_EQ(meta->player_home_door->sprite(), meta->open_door);
    EXPECT_FALSE(log.Contains("Yahoo"));
}

// Three frames after each move give physics time to notice the frog leaving and entering again, so
// the second entry is a real one and not a continued stay.
TEST_F(TriggerPositionLoggerScriptTest, ComingBackThroughTheExitDoesNotStartASecondRun) {
    PlaceFrog({0, 0});
    Frames(3);
    PlaceFrog({10, 0});
    Frames(3);
    PlaceFrog({0, 0});
    Frames(3);
    EXPECT_EQ(log.Count("Attempt 1 failed"), 1);
    EXPECT_EQ(log.Count("Starting all replays"), 1);
}

} // namespace
