/*
 * Checks which sprites, trail and jump markers the frog shows. The constructor dresses it in a
 * skin and a hat, and UpdateSkins copies their sprites into the frog, so it has to be called again
 * after the chosen look changes. A later frame then picks one of those sprites from the velocity
 * or the success pose and hands it to the renderers. Sprites here carry just a name, and tests
 * compare those names.
 */
#include "PlayerFixture.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/util/Random.hpp"
#include "engine/util/RandomGenerator.hpp"
#include "game/player/RandomizePlayerClothes.hpp"

using engine::Vec2;

namespace {

std::shared_ptr<const engine::Sprite> MakeSprite(const std::string& name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = name;
    return s;
}

// Names the four poses after the look, so Look("hat") holds hat_idle, hat_jump, hat_fall and
// hat_success. The id matters where looks are drawn at random.
std::shared_ptr<const game::PlayerSprite> Look(const std::string& name, int id = 0) {
    auto p = std::make_shared<game::PlayerSprite>();
    p->Id = id;
    p->idle = MakeSprite(name + "_idle");
    p->jump = MakeSprite(name + "_jump");
    p->fall = MakeSprite(name + "_fall");
    p->success = MakeSprite(name + "_success");
    return p;
}

class PlayerLooksTest : public PlayerFixture {
protected:
    PlayerLooksTest() {
        body->linearDamping = 0.0f; // velocities set by hand stay as set
        frog->playerGetSkin = Look("skin");
        frog->playerGetCostune = Look("hat");
        // Without this call the frog would keep the sprites it had at Start, whatever is assigned
        // above.
        frog->UpdateSkins();
    }
    // A renderer without a sprite reads as "none", so a check can expect that and a mismatch
    // prints text instead of following a null pointer.
    std::string Skin() const { return frog->pSkin->sprite() ? frog->pSkin->sprite()->name : "none"; }
    std::string Costume() const { return frog->pCostume->sprite() ? frog->pCostume->sprite()->name : "none"; }
};

TEST_F(PlayerLooksTest, SpriteFollowsTheVelocity) {
    struct Case {
        Vec2 velocity;
        const char* skin;
        bool flipped; // after starting unflipped
    };
    // The border is a vertical speed of 1: 4 is a jump, while 0.5 and -4 are falls when the frog
    // also moves sideways. Jumping to the left flips the sprite.
    const Case cases[] = {
        {{0, 0}, "skin_idle", false},    {{2, 0.5f}, "skin_fall", false}, {{2, -4}, "skin_fall", false},
        {{3, 4}, "skin_jump", false},    {{-3, 4}, "skin_jump", true},   {{0, 4}, "skin_jump", false},
        {{-2, 1.0f}, "skin_idle", false}, // exactly 1: nothing changes this frame
    };
    for (const Case& c : cases) {
        // Reset for every case, because the one at exactly 1 leaves the renderers alone and would
        // otherwise show the previous case's sprite and flip.
        frog->pSkin->SetSprite(MakeSprite("skin_idle"));
        frog->pSkin->SetFlipX(false);
        frog->pCostume->SetFlipX(false);
        body->SetVelocity(c.velocity);
        Frames(1);
        EXPECT_EQ(Skin(), c.skin) << c.velocity.x << "," << c.velocity.y;
        EXPECT_EQ(frog->pSkin->flipX(), c.flipped) << c.velocity.x << "," << c.velocity.y;
        EXPECT_EQ(frog->pCostume->flipX(), c.flipped);
    }
    body->SetVelocity({-3, 4});
    Frames(1);
    EXPECT_EQ(Costume(), "hat_jump");
}

TEST_F(PlayerLooksTest, StraightUpJumpKeepsTheFlip) {
    // Both starting values are needed: with no sideways speed the flip must be left alone, and
    // starting unflipped could not tell that from a reset to false.
    for (bool flipped : {true, false}) {
        frog->pSkin->SetFlipX(flipped);
        frog->pCostume->SetFlipX(flipped);
        body->SetVelocity({0, 4});
        Frames(1);
        EXPECT_EQ(Skin(), "skin_jump");
        EXPECT_EQ(frog->pSkin->flipX(), flipped);
        EXPECT_EQ(frog->pCostume->flipX(), flipped);
    }
}

TEST_F(PlayerLooksTest, SuccessPoseLasts61Frames) {
    body->SetVelocity({0, 0});
    frog->playerDidSuccesfulJump = true;
    // After 60 frames the pose and its flag still hold. Frame 61 clears the flag but still draws
    // the pose, and frame 62 is the first to follow the velocity again.
    Frames(60);
    EXPECT_EQ(Skin(), "skin_success");
    EXPECT_EQ(Costume(), "hat_success");
    EXPECT_TRUE(frog->playerDidSuccesfulJump);
    Frames(1);
    EXPECT_FALSE(frog->playerDidSuccesfulJump);
    EXPECT_EQ(Skin(), "skin_success"); // the 61st frame still shows it
    Frames(1);
    EXPECT_EQ(Skin(), "skin_idle");
}

TEST_F(PlayerLooksTest, UpdateSkinsBlanksCostumeButKeepsSkin) {
    frog->playerGetSkin = nullptr;
    frog->playerGetCostune = nullptr;
    frog->UpdateSkins();
    // A missing skin leaves the earlier skin sprites in place, while a missing costume clears the
    // costume sprites.
    EXPECT_EQ(frog->pIdle->name, "skin_idle");
    EXPECT_EQ(frog->cIdle, nullptr);
    EXPECT_EQ(frog->cSuccess, nullptr);
    body->SetVelocity({0, 0});
    // UpdateSkins changed just the stored sprites; this frame brings the cleared costume to its
    // renderer.
    Frames(1);
    EXPECT_EQ(Skin(), "skin_idle");
    EXPECT_EQ(Costume(), "none");
}

TEST_F(PlayerLooksTest, TrailIsAppliedAndNeverTakenOff) {
    auto* trailObject = engine::GameObject::Create("Trail", frogObject);
    auto* ribbon = trailObject->AddComponent<engine::TrailRenderer>();
    // Both trail objects start off, so finding them active later shows that UpdateSkins turned
    // them on.
    trailObject->SetActive(false);
    auto* sparkleObject = engine::GameObject::Create("TrailEffect", frogObject);
    auto* sparkle = sparkleObject->AddComponent<engine::ParticleSystem>();
    sparkleObject->SetActive(false);
    frog->trailRenderer = trailObject;
    frog->trailEffect = sparkle;

    auto trail = std::make_shared<game::PlayerTrail>();
    trail->trailBaseMaterial = std::make_shared<engine::Material>("fire");
    trail->isUsingParticles = true;
    trail->xSize = 4;
    trail->ySize = 2;
    trail->effectMaterial = std::make_shared<engine::Material>("fire_particles");
    frog->pTrail = trail;
    frog->UpdateSkins();
    EXPECT_TRUE(trailObject->activeSelf());
    EXPECT_EQ(ribbon->sharedMaterial(), trail->trailBaseMaterial);
    EXPECT_TRUE(sparkleObject->activeSelf());
    EXPECT_EQ(sparkle->tilesX(), 4);
    EXPECT_EQ(sparkle->tilesY(), 2);
    EXPECT_EQ(sparkle->sharedMaterial(), trail->effectMaterial);

    // No trail, or one without particles: what is on stays on.
    auto plain = std::make_shared<game::PlayerTrail>();
    plain->trailBaseMaterial = std::make_shared<engine::Material>("basic");
    frog->pTrail = plain;
    // The ribbon changes from the "fire" material to "basic", but the particle object from the
    // earlier trail stays active.
    frog->UpdateSkins();
    EXPECT_EQ(ribbon->sharedMaterial(), plain->trailBaseMaterial);
    EXPECT_TRUE(sparkleObject->activeSelf());
    frog->pTrail = nullptr;
    frog->UpdateSkins();
    EXPECT_TRUE(trailObject->activeSelf());
}

TEST_F(PlayerLooksTest, JumpIndicatorShowsJumpsLeftWithDoubleJump) {
    auto* container = engine::GameObject::Create("Jumps");
    auto* one = engine::GameObject::Create("One", container);
    auto* two = engine::GameObject::Create("Two", container);
    auto* oneImage = one->AddComponent<engine::SpriteRenderer>();
    auto* twoImage = two->AddComponent<engine::SpriteRenderer>();
    frog->jumpAmountInterfaceContainer = container;
    frog->jumpOne = one;
    frog->jumpTwo = two;
    frog->indicatorFill = MakeSprite("fill");
    frog->indicatorEmpty = MakeSprite("empty");

    // Without the double jump the container is hidden.
    Frames(1);
    EXPECT_FALSE(container->activeSelf());
    frog->EnablePlayerPowerUp(0);
    EXPECT_EQ(frog->maxJumps, 1); // changes only at the next revive
    struct Case {
        int jumps;
        const char* one;
        const char* two;
    };
    // A slot is filled for the exact counts: 2 fills both and 1 fills the first. A count of 3
    // matches neither and shows both empty, like 0.
    for (const Case& c : {Case{2, "fill", "fill"}, Case{1, "fill", "empty"}, Case{0, "empty", "empty"},
                          Case{3, "empty", "empty"}}) {
        frog->currentJumps = c.jumps;
        Frames(1);
        EXPECT_TRUE(container->activeSelf());
        EXPECT_EQ(oneImage->sprite()->name, c.one) << c.jumps;
        EXPECT_EQ(twoImage->sprite()->name, c.two) << c.jumps;
    }
}

TEST_F(PlayerLooksTest, PredictionPowerUpGivesExtraJumps) {
    frog->EnablePlayerPowerUp(1);
    EXPECT_TRUE(frog->hasPrediction);
    // Unlike power-up 0, this one raises the maximum and refills the jumps at once, without
    // waiting for a revive.
    EXPECT_EQ(frog->maxJumps, 2);
    EXPECT_EQ(frog->currentJumps, 2);
    // An index of 7 does not switch on the double jump.
    frog->EnablePlayerPowerUp(7);
    EXPECT_FALSE(frog->hasDoubleJump);
}

TEST_F(PlayerLooksTest, RandomizeSkinDrawsSkinCostumeTrailInOrder) {
    auto* dresser = engine::GameObject::Create("Dresser")->AddComponent<game::RandomizePlayerClothes>();
    dresser->player = frog;
    // The ids equal the list positions, so an id tells which entry was drawn. The lists hold 4, 3
    // and 5 entries, so a changed order of draws would also use different ranges.
    for (int i = 0; i < 4; ++i) dresser->rdskin.push_back(Look("s" + std::to_string(i), i));
    for (int i = 0; i < 3; ++i) dresser->rdcostume.push_back(Look("c" + std::to_string(i), i));
    for (int i = 0; i < 5; ++i) {
        auto t = std::make_shared<game::PlayerTrail>();
        t->Id = i;
        dresser->rdtrail.push_back(t);
    }
    engine::Random::InitState(2024);
    dresser->RandomizeSkin();
    engine::RandomGenerator g(2024);
    // Replays the same seed to get the expected picks. The declarations are evaluated from left to
    // right, so the draws come in the order skin, costume, trail; reordering them would change the
    // expected numbers.
    const int skin = g.Range(0, 4), costume = g.Range(0, 3), trail = g.Range(0, 5);
    EXPECT_EQ(frog->playerGetSkin->Id, skin);
    EXPECT_EQ(frog->playerGetCostune->Id, costume);
    EXPECT_EQ(frog->pTrail->Id, trail);
    // Shows that RandomizeSkin also copied the new sprites into the frog, and did not just store
    // the chosen looks.
    EXPECT_EQ(frog->pIdle->name, "s" + std::to_string(skin) + "_idle");
    EXPECT_EQ(frog->cIdle->name, "c" + std::to_string(costume) + "_idle");
}

} // namespace
