// The arrow dispenser: one shot per activation, counted in frames (activated
// pose 26..29, smoke at 30, flight from 31 for bufferMax frames, reset pose
// after 30 of them), deaf to the frog while its arrow flies.

#include "HazardFixture.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/enemies/DispenserBehavior.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {

class DispenserBehaviorTest : public HazardFixture {
protected:
    DispenserBehaviorTest() {
        root = GameObject::Create("Dispenser");
        root->transform().SetPosition({3, 1, 0});
        Zone(root, {2, 2});
        dispenser = root->AddComponent<game::DispenserBehavior>();
        dispenser->speed = 6.0f;
        dispenser->bufferMax = 45.0f;
        dispenser->ready = ready;
        dispenser->activated = activated;
        dispenser->reset = reset;
        dispenser->rend = GameObject::Create("Block", root)->AddComponent<engine::SpriteRenderer>();
        dispenser->rend->SetSprite(ready);
        dispenser->arrow = GameObject::Create("Arrow");
        dispenser->arrow_reset = GameObject::Create("ArrowHome", root);
        dispenser->arrow_reset->transform().SetLocalPosition({0, -0.2f, 0.5f});
        dispenser->arrow->transform().SetPosition(dispenser->arrow_reset->transform().position());
        dispenser->smoke = Puff("Smoke");
        dispenser->smokeArrow = Puff("ArrowSmoke");
        Frames(1);
    }

    engine::ParticleSystem* Puff(const std::string& name) {
        auto* ps = GameObject::Create(name, root)->AddComponent<engine::ParticleSystem>();
        ps->playOnAwake = false;
        ps->Stop(true, true); // it woke before the flag was set
        return ps;
    }

    std::string Sprite() const { return dispenser->rend->sprite()->name; }
    Vec3 ArrowAt() const { return dispenser->arrow->transform().position(); }
    void UntilDelay(float n) {
        for (int guard = 0; dispenser->Delay() != n && guard < 1000; ++guard) Frames(1);
        ASSERT_EQ(dispenser->Delay(), n);
    }

    std::shared_ptr<const engine::Sprite> ready = MakeSprite("ready");
    std::shared_ptr<const engine::Sprite> activated = MakeSprite("activated");
    std::shared_ptr<const engine::Sprite> reset = MakeSprite("reset");
    GameObject* root = nullptr;
    game::DispenserBehavior* dispenser = nullptr;
};

TEST_F(DispenserBehaviorTest, OneShotFrameByFrame) {
    const Vec3 home = ArrowAt();
    dispenser->OnTriggerEnter(*frogCollider);
    EXPECT_TRUE(dispenser->IsActivated());
    EXPECT_EQ(ArrowAt(), Vec3(3, 1, 0)); // loaded at the dispenser itself

    UntilDelay(25);
    EXPECT_EQ(Sprite(), "ready");
    EXPECT_NE(dispenser->rend->transform().localScale(), Vec3::One()); // the punch is under way
    UntilDelay(26);
    EXPECT_EQ(Sprite(), "activated");
    UntilDelay(29);
    EXPECT_EQ(Sprite(), "activated");
    EXPECT_FALSE(dispenser->smoke->isPlaying());
    UntilDelay(30);
    EXPECT_TRUE(dispenser->smoke->isPlaying());
    EXPECT_EQ(ArrowAt(), Vec3(3, 1, 0)); // not yet flying
    EXPECT_EQ(dispenser->Buffer(), 0.0f);

    UntilDelay(31);
    const float step = 6.0f / 60.0f;
    EXPECT_NEAR(ArrowAt().x, 3.0f + step, 1e-5f);
    EXPECT_FLOAT_EQ(ArrowAt().y, 1.0f);
    EXPECT_EQ(dispenser->Buffer(), 1.0f);
    UntilDelay(60); // 30 frames of flight
    EXPECT_EQ(Sprite(), "activated");
    EXPECT_NEAR(ArrowAt().x, 3.0f + 30 * step, 1e-4f);
    UntilDelay(61);
    EXPECT_EQ(Sprite(), "reset");

    UntilDelay(75); // 45 frames of flight: bufferMax is not yet exceeded
    EXPECT_TRUE(dispenser->IsActivated());
    const Vec3 last = ArrowAt();
    Frames(1); // the 46th: puff where the arrow is, arrow home, ready again
    EXPECT_FALSE(dispenser->IsActivated());
    EXPECT_EQ(dispenser->Delay(), 0.0f);
    EXPECT_EQ(dispenser->Buffer(), 0.0f);
    EXPECT_EQ(Sprite(), "ready");
    EXPECT_EQ(ArrowAt(), home);
    EXPECT_TRUE(dispenser->smokeArrow->isPlaying());
    EXPECT_NEAR(dispenser->smokeArrow->transform().position().x, last.x + step, 1e-4f);
    Frames(10);
    EXPECT_EQ(ArrowAt(), home);
}

TEST_F(DispenserBehaviorTest, IgnoresTheFrogWhileTheArrowFliesAndFiresAgainAfterwards) {
    dispenser->OnTriggerEnter(*frogCollider);
    UntilDelay(40);
    const Vec3 flying = ArrowAt();
    dispenser->OnTriggerEnter(*frogCollider); // the frog comes back while the arrow is out
    EXPECT_EQ(dispenser->Delay(), 40.0f);
    EXPECT_EQ(ArrowAt(), flying); // not pulled back to the dispenser
    Frames(1);
    EXPECT_EQ(dispenser->Delay(), 41.0f);
    EXPECT_GT(ArrowAt().x, flying.x);

    for (int guard = 0; dispenser->IsActivated() && guard < 200; ++guard) Frames(1);
    ASSERT_FALSE(dispenser->IsActivated());
    dispenser->OnTriggerEnter(*frogCollider);
    EXPECT_TRUE(dispenser->IsActivated());
    EXPECT_EQ(ArrowAt(), Vec3(3, 1, 0));
}

TEST_F(DispenserBehaviorTest, OnlyTheFrogSetsItOff) {
    dispenser->OnTriggerEnter(*OtherCollider("Ghost"));
    EXPECT_FALSE(dispenser->IsActivated());
    // Through physics: the frog hopping into the zone.
    PutFrog({3, 1.5f, 0});
    Frames(1);
    EXPECT_TRUE(dispenser->IsActivated());
}

TEST_F(DispenserBehaviorTest, TheArrowFliesAlongEachDirectionOnTheScreenPlane) {
    struct Case {
        game::ShootingDirection direction;
        float dx, dy;
    };
    const Case cases[] = {{game::ShootingDirection::right, 1, 0},
                          {game::ShootingDirection::left, -1, 0},
                          {game::ShootingDirection::up, 0, 1},
                          {game::ShootingDirection::down, 0, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.direction));
        dispenser->shootingDirection = c.direction;
        root->transform().SetPosition({3, 1, 2}); // the arrow flies at z 0 whatever the dispenser's z
        dispenser->OnTriggerEnter(*frogCollider);
        UntilDelay(41); // 11 frames of flight
        const float d = 11 * 6.0f / 60.0f;
        EXPECT_NEAR(ArrowAt().x, 3.0f + c.dx * d, 1e-4f);
        EXPECT_NEAR(ArrowAt().y, 1.0f + c.dy * d, 1e-4f);
        EXPECT_EQ(ArrowAt().z, 0.0f);
        for (int guard = 0; dispenser->IsActivated() && guard < 200; ++guard) Frames(1);
    }
}

} // namespace
