/*
 * Checks how the frog turns presses, drags and releases into aiming, launches and jump counts.
 * Most tests send input through the fixture and then read the frog, its body, its lines and the
 * inventory. The order inside a drag matters: the press sets the start, the move updates the aim,
 * and the release launches or cancels. With the fixture's values, a drag of d units launches at
 * speed 5d in the opposite direction, up to 10 at 2 units.
 */
#include "PlayerFixture.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/content/FieldReader.hpp"
#include "engine/content/LoadSession.hpp"
#include "engine/core/Log.hpp"
#include "engine/util/Json.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

#include <cmath>

using engine::Vec2;
using engine::Vec3;

namespace {

class PlayerInputTest : public PlayerFixture {
protected:
    /// Sets a configurable field of the frog as a scene file would.
    void SetField(const std::string& name, const std::string& json) {
        // A minimal loading session for one field. Deferred steps run at once because no later
        // loading phase follows, a reported problem fails the test, and object lookups fail, so
        // this suits plain values and not references.
        struct Session : engine::LoadSession {
            void Report(const std::string& path, const std::string& message) override {
                ADD_FAILURE() << path << ": " << message;
            }
            void Defer(std::function<void()> step) override { step(); }
            engine::GameObject* FindObject(const std::string&, std::string& error) override {
                error = "no objects here";
                return nullptr;
            }
            bool ValidateOnly() const override { return false; }
        } session;
        const auto& registry = engine::ComponentRegistry::Instance();
        const engine::ComponentInfo* type = registry.TypeOf(*frog);
        // A failed ASSERT leaves just this helper; the calling test goes on with the field
        // unchanged.
        ASSERT_NE(type, nullptr);
        const engine::FieldInfo* field = registry.FindField(*type, name);
        ASSERT_NE(field, nullptr) << name;
        field->read(frog, engine::ParseJson(json), engine::FieldReader(session, name));
    }
};

// A drag of 0.3 units is too short to launch. The cancel sprite is on from the press, before there
// is any movement, and the release hides it again while the jump stays available.
TEST_F(PlayerInputTest, DragBelowThresholdCancelsWithoutUsingAJump) {
    Press({0, 0});
    EXPECT_TRUE(frog->isDragging);
    EXPECT_TRUE(frog->cancelJumpSprite->enabled());
    Move({0.3f, 0});
    Release({0.3f, 0});

    EXPECT_FALSE(frog->isDragging);
    EXPECT_TRUE(log.Contains("Jump canceled: Drag below threshold."));
    EXPECT_EQ(frog->currentJumps, 1);
    EXPECT_EQ(frog->inventoryManager->GetJumpCount().JumpsTaken(), 0);
    EXPECT_EQ(frog->launchCount(), 0);
    EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
    EXPECT_EQ(frog->lineRenderer->positionCount(), 0);
    EXPECT_FALSE(frog->cancelJumpSprite->enabled());
}

TEST_F(PlayerInputTest, ReleaseLaunchesOppositeToTheDragAndCountsTheJump) {
    Drag({-1.0f, -1.0f}); // half of the default 2 units, pulled down-left
    // Impulse 10 * curve(|d| / 2) / mass 1, up-right; one step of damping 0.5 since.
    const float expected = 10.0f * std::sqrt(2.0f) / 2.0f;
    Vec2 v = body->velocity();
    // The drag is 1.414 long, so the strength is 10 * 1.414 / 2 = 7.07, or about 5 on both axes.
    // The 2% margin covers the damping.
    EXPECT_NEAR(v.Length(), expected, expected * 0.02f);
    EXPECT_NEAR(v.x, v.y, 1e-4f);
    EXPECT_GT(v.x, 0.0f);
    EXPECT_EQ(frog->currentJumps, 0);
    EXPECT_EQ(frog->inventoryManager->GetJumpCount().JumpsTaken(), 1);
    EXPECT_EQ(frog->launchCount(), 1);
    EXPECT_FALSE(frog->isDragging);
    EXPECT_EQ(frog->lineRenderer->positionCount(), 0);
}

TEST_F(PlayerInputTest, LaunchReplacesTheVelocityAndClearsTheSuccessPose) {
    Press({0, 0});
    Move({-1.0f, -1.0f});
    frog->playerDidSuccesfulJump = true;
    body->SetVelocity({0.0f, -20.0f}); // falling fast: the launch does not add to it
    Release({-1.0f, -1.0f});
    const float expected = 10.0f * std::sqrt(2.0f) / 2.0f;
    const Vec2 v = body->velocity();
    // Adding the impulse to the fall would leave about (5, -15). Equal parts of about 5 show that
    // the old velocity was dropped first.
    EXPECT_NEAR(v.x, v.y, 1e-4f);
    EXPECT_NEAR(v.Length(), expected, expected * 0.02f);
    EXPECT_FALSE(frog->playerDidSuccesfulJump);
}

TEST_F(PlayerInputTest, LaunchVectorClampsToMaxDragDistance) {
    // Holds because no frame runs in this test; a frame would overwrite it with the device
    // setting.
    frog->maxDragDistance = 2.0f;
    struct Case {
        Vec2 drag;
        Vec2 launch;
    };
    const Case cases[] = {
        {{-2, 0}, {10, 0}},       // full drag
        {{-7, 0}, {10, 0}},       // longer: the same as full
        {{0, 1}, {0, -5}},        // half
        {{0, 0}, {0, 0}},         // none
        {{0.000001f, 0}, {0, 0}}, // too short to have a direction
    };
    // Calls the calculation directly, without input or physics. For {0, 1} the length is half of
    // 2, so 10 * 0.5 = 5, turned round to {0, -5}. For {-7, 0} the length is cut to 2 first, which
    // gives 10.
    for (const Case& c : cases) {
        Vec2 got = frog->LaunchVector(c.drag);
        EXPECT_NEAR(got.x, c.launch.x, 1e-5f) << c.drag.x << "," << c.drag.y;
        EXPECT_NEAR(got.y, c.launch.y, 1e-5f) << c.drag.x << "," << c.drag.y;
    }
}

TEST_F(PlayerInputTest, MouseLineStopsAtMaxDragTouchLineFollowsTheFinger) {
    Press({0, 0});
    Move({-5, 0});
    ASSERT_EQ(frog->lineRenderer->positionCount(), 2);
    // The line is drawn where the main camera looks: shifted by its offset (0, 1).
    EXPECT_NEAR(frog->lineRenderer->GetPosition(0).y, 1.0f, 1e-4f);
    // The mouse drag of 5 is cut to 2 in both the line and the aim.
    EXPECT_NEAR(frog->lineRenderer->GetPosition(1).x, -2.0f, 1e-4f);
    EXPECT_NEAR(frog->aimDirection().x, -2.0f, 1e-4f);
    Release({-5, 0});
    const float mouseSpeed = body->velocity().Length();

    // The first launch used the single jump and left the body moving. Without a refill the second
    // release would not launch, and there would be no speed to compare.
    body->SetVelocity({});
    frog->currentJumps = 1;
    Press({0, 0}, true);
    Move({-5, 0}, true);
    EXPECT_NEAR(frog->lineRenderer->GetPosition(1).x, -5.0f, 1e-3f);
    Release({-5, 0}, true);
    // Both launch with the full strength.
    EXPECT_NEAR(body->velocity().Length(), mouseSpeed, 1e-3f);
}

TEST_F(PlayerInputTest, HoldAboveThresholdColoursLineAndShowsAim) {
    Press({0, 0});
    EXPECT_FALSE(frog->aimIndicator->activeSelf());
    Move({-1.0f, 0});
    EXPECT_TRUE(frog->aimIndicator->activeSelf());
    // Gradient from green to red at 1 / 2 of the drag.
    engine::Color c = frog->lineRenderer->startColor();
    // A drag of 1 out of 2 reads the gradient at 0.5, halfway between (0, 1, 0) and (1, 0, 0).
    EXPECT_NEAR(c.r, 0.5f, 1e-3f);
    EXPECT_NEAR(c.g, 0.5f, 1e-3f);
    EXPECT_NEAR(frog->cancelJumpSprite->color().a, 0.5f, 1e-6f);
    // The arrow points along the drag (180 degrees) and swings about the pivot.
    EXPECT_NEAR(frog->aimIndicator->transform().rotation(), 180.0f, 1e-3f);
    // Measured from the pivot, so the frog's own position doesn't matter. The arrow started at (1,
    // 0) and half a turn brings it to (-1, 0).
    Vec3 arrow = frog->aimIndicator->transform().position() - frog->aimPivot->transform().position();
    EXPECT_NEAR(arrow.x, -1.0f, 1e-4f);

    // Going back under the threshold, still without a release, undoes the aiming look: no arrow, a
    // fully transparent line, an opaque cancel sprite and a zero aim.
    Move({-0.2f, 0});
    EXPECT_FALSE(frog->aimIndicator->activeSelf());
    EXPECT_EQ(frog->lineRenderer->startColor(), (engine::Color{0, 0, 0, 0}));
    EXPECT_EQ(frog->cancelJumpSprite->color().a, 1.0f);
    EXPECT_EQ(frog->aimDirection(), (Vec2{0, 0}));
}

TEST_F(PlayerInputTest, DeviceSettingReplacesMaxDragEveryFrame) {
    // A value set by hand lasts until the next frame, when the preference replaces it, or 2 if
    // none is stored. Tests that need another distance across frames have to set the preference.
    frog->maxDragDistance = 3.0f;
    Frames(1);
    EXPECT_EQ(frog->maxDragDistance, 2.0f);
    engine::PlayerPrefs::SetFloat("maxDragDistancePlayer", 1.5f);
    Frames(1);
    EXPECT_EQ(frog->maxDragDistance, 1.5f);
}

TEST_F(PlayerInputTest, ReleaseWithNoJumpLeftEndsInvincibilityOnly) {
    frog->currentJumps = 0;
    frog->isInvincible = true;
    Press({0, 0});
    Move({-1, 0});
    Release({-1, 0});
    EXPECT_FALSE(frog->isInvincible);
    // The fixture turned gravity off, so a scale of 1 shows that this release switched it back on.
    // Just the x speed is checked next, since gravity may already act on y.
    EXPECT_EQ(body->gravityScale, 1.0f);
    EXPECT_EQ(body->velocity().x, 0.0f);
    EXPECT_EQ(frog->inventoryManager->GetJumpCount().JumpsTaken(), 0);
    EXPECT_EQ(frog->launchCount(), 0) << "no jump left: no launch";
    // The drag stays as it was until the next press.
    EXPECT_TRUE(frog->isDragging);
    EXPECT_EQ(frog->lineRenderer->positionCount(), 2);
    EXPECT_FALSE(frog->cancelJumpSprite->enabled());

    // Infinite jumps allow a launch at a count of 0, and the count stays at 0 instead of going
    // negative.
    frog->allowInfiniteJumps = true;
    Drag({-1, 0});
    EXPECT_GT(body->velocity().x, 0.0f);
    EXPECT_EQ(frog->currentJumps, 0);
    EXPECT_EQ(frog->launchCount(), 1);
}

TEST_F(PlayerInputTest, NoInputWhileDead) {
    frog->isPlayerDead = true;
    Press({0, 0});
    EXPECT_FALSE(frog->isDragging);
}

TEST_F(PlayerInputTest, PreviewFollowsTheDragWhenEnabled) {
    frog->hasPrediction = true;
    Press({0, 0});
    Move({-1, 0});
    EXPECT_TRUE(preview->lineRenderer->enabled());
    // The preview has its own line renderer, separate from the frog's aiming line, whose drag line
    // has 2 points.
    EXPECT_EQ(preview->lineRenderer->positionCount(), 20);
    EXPECT_TRUE(log.Contains("LineRenderer updated with 20 points."));
    // A drag of 0.1 is under the threshold, so the preview hides while the button is still down.
    Move({-0.1f, 0});
    EXPECT_FALSE(preview->lineRenderer->enabled());
}

TEST_F(PlayerInputTest, PressOnTheInterfaceDoesNotAim) {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* button = engine::GameObject::Create("Button", canvas);
    auto* rect = button->AddComponent<engine::RectTransform>();
    // With anchors and pivot at zero, the button covers 300 by 300 pixels from the screen corner,
    // so a press at (100, 100) lands on it.
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetSizeDelta({300, 300});
    button->AddComponent<engine::Image>();

    // Touch and mouse are both tried, and the release ends one press before the next begins.
    for (bool touch : {true, false}) {
        SendScreen(engine::InputEvent::Action::Press, {100, 100}, touch);
        EXPECT_FALSE(frog->isDragging) << touch;
        SendScreen(engine::InputEvent::Action::Release, {100, 100}, touch);
    }

    // Elements tagged to be ignored let the press through.
    button->SetTag("IgnoreElement");
    SendScreen(engine::InputEvent::Action::Press, {100, 100}, true);
    EXPECT_TRUE(frog->isDragging);
    SendScreen(engine::InputEvent::Action::Release, {100, 100}, true);
}

TEST_F(PlayerInputTest, PressOnAnIgnoredLayerAims) {
    auto* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    auto* panel = engine::GameObject::Create("Panel", canvas);
    auto* rect = panel->AddComponent<engine::RectTransform>();
    rect->SetAnchorMin({0.0f, 0.0f});
    rect->SetAnchorMax({0.0f, 0.0f});
    rect->SetPivot({0.0f, 0.0f});
    rect->SetSizeDelta({300, 300});
    panel->AddComponent<engine::Image>();
    // The field is a bit mask, not a layer number: 1 << 5 is 32, which selects layer 5 alone.
    // Layers 4 and 6 are tried as neighbours to catch a shift that is off by one.
    SetField("ignoreLayer", std::to_string(1 << 5));

    struct Case {
        int layer;
        bool aims;
    };
    for (const Case c : {Case{4, false}, Case{5, true}, Case{6, false}}) {
        panel->SetLayer(c.layer);
        for (bool touch : {true, false}) {
            SendScreen(engine::InputEvent::Action::Press, {100, 100}, touch);
            EXPECT_EQ(frog->isDragging, c.aims) << "layer " << c.layer << (touch ? " touch" : " mouse");
            // Cleared by hand so that a leftover drag can't decide the next round's check.
            frog->isDragging = false;
            SendScreen(engine::InputEvent::Action::Release, {100, 100}, touch);
        }
    }
}

} // namespace
