/*
 * Checks what the frog does on contact with walls and deadly objects, mostly by passing made-up
 * contact normals straight to OnCollisionEnter, and in two tests through the physics. A wall's
 * normals decide between a landing and a knockback. A death contact parks the frog far away with
 * its jumps and gravity taken from it and opens the death screen; RevivePlayer undoes this and
 * leaves the frog floating and invincible until its next launch.
 */
#include "PlayerFixture.hpp"

#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

class PlayerContactTest : public PlayerFixture {
protected:
    GameObject* Tagged(const char* tag) {
        auto* o = GameObject::Create(tag);
        o->SetTag(tag);
        return o;
    }
};

TEST_F(PlayerContactTest, SideHitOnWallKnocksBackAndBlocksInput) {
    auto* wall = Tagged("Wall");
    body->SetVelocity({4, 2});
    // Landing points before the side point play the landing once each.
    frog->OnCollisionEnter(Contact(wall, {{0.1f, 0.99f}, {-1, 0}, {0, 1}}));

    EXPECT_TRUE(frog->isKnockedBack());
    // The knockback replaces the velocity, so the upward 2 is lost as well.
    EXPECT_EQ(body->velocity(), (Vec2{-300, 0}));
    EXPECT_TRUE(log.Contains("KNOCKBACK DIRECTION: (-1.00, 0.00)"));
    EXPECT_EQ(OneShots(frog->aHitWall), 1);
    EXPECT_EQ(OneShots(frog->aLanding), 1);
    EXPECT_EQ(frog->effectKnockback->transform().rotation(), 90.0f);
    EXPECT_TRUE(frog->effectKnockback->isPlaying());

    // Input is ignored for the 0.2 s.
    body->SetVelocity({});
    Press({0, 0});
    EXPECT_FALSE(frog->isDragging);
    Frames(12);
    EXPECT_FALSE(frog->isKnockedBack());
    // The ignored press does not turn into a drag once the knockback ends; it is let go here and a
    // new press starts one.
    Release({0, 0});
    Press({0, 0});
    EXPECT_TRUE(frog->isDragging);
}

TEST_F(PlayerContactTest, KnockbackToTheRightTurnsTheEffectTheOtherWay) {
    // A slanted normal still gives a level push at full strength: the sign of its x sets the
    // direction and its y is dropped.
    frog->OnCollisionEnter(Contact(Tagged("Wall"), {{0.8f, 0.6f}}));
    EXPECT_EQ(body->velocity(), (Vec2{300, 0}));
    EXPECT_EQ(frog->effectKnockback->transform().rotation(), -90.0f);
}

TEST_F(PlayerContactTest, TopOfWallLandsOncePerPointWithoutKnockback) {
    body->SetVelocity({1, -3});
    // A normal leaning slightly to one side, such as (0.15, 0.98), still counts as the top of the
    // wall.
    frog->OnCollisionEnter(Contact(Tagged("Wall"), {{0, 1}, {0.15f, 0.98f}}));
    EXPECT_FALSE(frog->isKnockedBack());
    EXPECT_EQ(body->velocity(), (Vec2{1, -3}));
    EXPECT_EQ(OneShots(frog->aLanding), 2);
    EXPECT_EQ(OneShots(frog->aHitWall), 0);
    EXPECT_TRUE(frog->effectLanding->isPlaying());
}

TEST_F(PlayerContactTest, OtherTagsDoNothingOnEnter) {
    frog->OnCollisionEnter(Contact(Tagged("Untagged"), {{-1, 0}}));
    EXPECT_FALSE(frog->isKnockedBack());
    EXPECT_TRUE(sounds->oneShots().empty());
}

TEST_F(PlayerContactTest, RestingOnAPlatformRefillsAndMovesTheCamera) {
    auto* ground = Tagged("Wall");
    ground->AddComponent<engine::BoxCollider2D>()->size = {20, 1};
    // The ground is 1 high and centred on y = -1, so its top is at -0.5 and the frog drops a short
    // way onto it.
    ground->transform().SetPosition({3, -1, 0});
    frogObject->transform().SetPosition({3, 0.2f, 0});
    body->gravityScale = 1.0f;
    frog->currentJumps = 0;
    Frames(90); // falls, lands, settles

    EXPECT_EQ(frog->currentJumps, 1);
    const Vec3 cam = mainCam->transform().position();
    // At rest the camera leads the frog by 2 in x and goes to a fixed height of 1.
    EXPECT_NEAR(cam.x, frogObject->transform().position().x + 2.0f, 0.01f);
    EXPECT_NEAR(cam.y, 1.0f, 1e-4f);
    EXPECT_EQ(cam.z, -10.0f);

    // Parked in the store: jumps still refill, the camera stays.
    frog->isPlayerInStore = true;
    // A tween still running would go on moving the camera and hide whether the store flag stops
    // new ones.
    engine::Tweens::KillAll(*mainCam->gameObject()); // the tweens already under way
    mainCam->transform().SetPosition({0, 1, -10});
    frog->currentJumps = 0;
    Frames(30);
    EXPECT_EQ(frog->currentJumps, 1);
    EXPECT_EQ(mainCam->transform().position().x, 0.0f);
}

TEST_F(PlayerContactTest, DeathContactParksTheFrogAndOpensTheDeathScreen) {
    // Jumps, velocity, gravity, line points and parent start out set, so each reset below can be
    // seen to happen.
    frog->currentJumps = 1;
    frog->allowInfiniteJumps = true;
    body->SetVelocity({3, 3});
    body->gravityScale = 1.0f;
    frog->lineRenderer->SetPositionCount(2);
    auto* platform = GameObject::Create("MovingPlatform");
    frogObject->SetParent(platform, true);

    frog->OnCollisionEnter(Contact(Tagged("Death"), {{0, 1}}));

    EXPECT_TRUE(frog->isPlayerDead);
    EXPECT_TRUE(frog->isDeathScreenOpened);
    EXPECT_EQ(frogObject->parent(), nullptr);
    EXPECT_EQ(frogObject->transform().position(), (Vec3{-50, -50, 0}));
    EXPECT_EQ(body->velocity(), (Vec2{0, 0}));
    EXPECT_EQ(body->gravityScale, 0.0f);
    EXPECT_EQ(frog->maxJumps, 0);
    EXPECT_EQ(frog->currentJumps, 0);
    EXPECT_FALSE(frog->allowInfiniteJumps);
    EXPECT_EQ(frog->lineRenderer->positionCount(), 0);
    EXPECT_EQ(OneShots(frog->aDeath), 1);
    EXPECT_TRUE(session->purse->activeSelf());
    EXPECT_TRUE(session->gameoverscreen->activeSelf());
    EXPECT_EQ(gameOver->opened, 1);

    // A second contact while the screen is open does nothing.
    frog->lineRenderer->SetPositionCount(2);
    frog->KillPlayerAndTeleportToDeath();
    EXPECT_EQ(gameOver->opened, 1);
    EXPECT_EQ(OneShots(frog->aDeath), 1);
    EXPECT_EQ(frog->lineRenderer->positionCount(), 2);

    // Physics moves the parked body with the frog.
    Frames(2);
    EXPECT_EQ(frogObject->transform().position(), (Vec3{-50, -50, 0}));
}

TEST_F(PlayerContactTest, InvincibleFrogSurvivesDeathButLosesItsLine) {
    frog->isInvincible = true;
    frog->lineRenderer->SetPositionCount(2);
    frog->OnCollisionEnter(Contact(Tagged("Death"), {{0, 1}}));
    EXPECT_FALSE(frog->isPlayerDead);
    EXPECT_FALSE(frog->isDeathScreenOpened);
    // The line is cleared before invincibility is looked at, so it goes even though the frog
    // survives.
    EXPECT_EQ(frog->lineRenderer->positionCount(), 0);
    EXPECT_EQ(gameOver->opened, 0);
}

TEST_F(PlayerContactTest, ReviveFloatsTheFrogAtItsLastScoreUntilTheNextLaunch) {
    frog->hasDoubleJump = true;
    frog->previousJump = {12, 3};
    frog->KillPlayerAndTeleportToDeath();
    auto* platform = GameObject::Create("Platform");
    frogObject->SetParent(platform, true);
    // Moving the parent carries the parked frog with it, so the revival has to detach the frog and
    // place it in world coordinates to end up at (12, 3).
    platform->transform().SetPosition({5, 5, 0});

    frog->RevivePlayer();
    EXPECT_EQ(frogObject->parent(), nullptr);
    EXPECT_EQ(frogObject->transform().position(), (Vec3{12, 3, 0}));
    EXPECT_TRUE(frog->isInvincible);
    EXPECT_FALSE(frog->isPlayerDead);
    EXPECT_FALSE(frog->isDeathScreenOpened);
    EXPECT_EQ(body->gravityScale, 0.0f);
    // Death set maxJumps to 0, so the revival works it out again; with hasDoubleJump it is 2.
    EXPECT_EQ(frog->maxJumps, 2);
    EXPECT_EQ(frog->currentJumps, 2);
    EXPECT_TRUE(frog->effectSmoke->isPlaying());

    Frames(10); // camera x tween of 0.1 s; no gravity, so the frog floats
    // After a revival the camera leads by 1, so 12 + 1 = 13, and not by 2 as it does at rest.
    EXPECT_NEAR(mainCam->transform().position().x, 13.0f, 1e-4f);
    EXPECT_NEAR(frogObject->transform().position().y, 3.0f, 1e-4f);
    EXPECT_TRUE(frog->invincibleBubble->activeSelf());

    // Dies again only after a launch.
    frog->OnCollisionEnter(Contact(Tagged("Death"), {{0, 1}}));
    EXPECT_FALSE(frog->isPlayerDead);
    frogObject->transform().SetPosition({0, 0, 0});
    // The launch ends the invincibility and turns gravity back on at once, while the bubble goes
    // on the next frame.
    Drag({-1, 0});
    EXPECT_FALSE(frog->isInvincible);
    EXPECT_EQ(body->gravityScale, 1.0f);
    Frames(1);
    EXPECT_FALSE(frog->invincibleBubble->activeSelf());
    frog->KillPlayerAndTeleportToDeath();
    EXPECT_TRUE(frog->isPlayerDead);
    EXPECT_EQ(gameOver->opened, 2);
}

TEST_F(PlayerContactTest, RealWallSideHitKnocksTheFrogAway) {
    auto* wall = Tagged("Wall");
    // The wall is 1 wide at x = 3, so its left face is at 2.5. The contact normal comes from the
    // physics here and points left, back towards the frog.
    wall->AddComponent<engine::BoxCollider2D>()->size = {1, 6};
    wall->transform().SetPosition({3, 0, 0});
    body->SetVelocity({8, 0});
    Frames(30);
    EXPECT_TRUE(log.Contains("KNOCKBACK DIRECTION: (-1.00, 0.00)"));
    EXPECT_LT(body->velocity().x, 0.0f);
}

} // namespace
