/*
 * Checks the set-up that happens once: starting the recording and ghost replays, and creating the
 * aiming line during Start.
 */
#include "PlayerFixture.hpp"

#include "game/ghosts/PositionLoggerForDemo.hpp"
#include "game/ghosts/ReplayManagerCloud.hpp"

namespace {

class PlayerRunStartTest : public PlayerFixture {};

TEST_F(PlayerRunStartTest, RecordingAndGhostsStartOncePerScene) {
    engine::GameObject::Create("Replays")->AddComponent<game::ReplayManagerCloud>();
    auto* logger = frogObject->AddComponent<game::PositionLoggerForDemo>();
    // Assigned after Start, so the frog has to read it when logging is triggered.
    frog->positionLogger = logger;

    frog->TriggePositionLogging();
    EXPECT_TRUE(logger->isSaving);
    frog->TriggePositionLogging();
    // The second trigger must add no log entry, so the count stays at 1 after two calls.
    EXPECT_EQ(log.Count("Starting all replays"), 1);
}

TEST_F(PlayerRunStartTest, StartCreatesTheAimingLineWhenNoneIsSet) {
    // The fixture's frog has no line renderer of its own: one was made at Start.
    engine::GameObject* holder = frogObject->FindChild("JumpLineRenderer");
    // Stops the test here, since the next line would follow a null pointer.
    ASSERT_NE(holder, nullptr);
    auto* line = holder->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(frog->lineRenderer.Get(), line);
    EXPECT_EQ(line->widthMultiplier(), 0.05f);
    EXPECT_EQ(line->sortingOrder(), 1000);
    EXPECT_TRUE(line->useWorldSpace());
    EXPECT_EQ(line->positionCount(), 0);
    EXPECT_EQ(line->startColor(), (engine::Color{1, 0, 0, 1}));
    ASSERT_NE(line->sharedMaterial(), nullptr);
    EXPECT_EQ(line->sharedMaterial()->shader(), "Sprites/Default");
    EXPECT_EQ(frog->currentJumps, 1);
}

} // namespace
