/*
 * Steps particle systems by hand and checks what they emit, how particles age and move, and the
 * sprites they are drawn as. Most tests take a quiet system from Make, set its public fields,
 * start it with Play or add particles with Emit, then advance it with Simulate, so results depend
 * on the seconds passed in and not on frame timing. Draws then shows the particles as the renderer
 * would receive them. Settings such as the seed and the bursts are filled in before Play.
 */
#include "RenderFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/util/Random.hpp"

using namespace engine;

namespace {

class ParticleSystemTest : public RenderFixture {
protected:
    // Gives a system that is stopped and has no rate, so particles come only from what a test
    // adds. The one-second lifetime makes simulated seconds equal to the fraction of life used.
    // playOnAwake must be cleared inside the scope, because waking reads it when the scope ends.
    ParticleSystem* Make(const char* name = "effect") {
        ConstructionScope scope; // settings first, as a loader fills them, then wake
        GameObject* o = GameObject::Create(name);
        auto* p = o->AddComponent<ParticleSystem>();
        p->playOnAwake = false;
        p->rateOverTime = 0.0f;
        p->startLifetime = 1.0f;
        p->startSpeed = ParticleRange(1.0f, 3.0f);
        return p;
    }

    // Unpacks the draws as sprites; std::get throws if a command holds another kind, which fails
    // the test.
    static std::vector<SpriteDraw> Draws(ParticleSystem& p) {
        std::vector<DrawCommandData> out;
        p.CollectDraws(out);
        std::vector<SpriteDraw> draws;
        for (auto& d : out) draws.push_back(std::get<SpriteDraw>(d));
        return draws;
    }
};

} // namespace

TEST_F(ParticleSystemTest, BurstsAndRateEmitTheRightCounts) {
    ParticleSystem* p = Make();
    p->rateOverTime = 30.0f;
    p->duration = 1.0f;
    // Longer than the whole test, so no particle dies and the count equals the number emitted.
    p->startLifetime = 10.0f;
    p->bursts = {{0.0f, 5}, {0.5f, 7}};
    p->Play();
    for (int i = 0; i < 60; ++i) p->Simulate(1.0f / 60.0f);
    // 5 + 7 from the bursts, 30 from the rate over one second (float sums may leave one behind).
    EXPECT_NEAR(p->particleCount(), 42, 1);
    EXPECT_TRUE(p->isEmitting()); // looping: the next cycle begins
    p->Simulate(1.0f / 60.0f);
    // 42 so far plus 5 is 47; one less is allowed for the same rounding.
    EXPECT_GE(p->particleCount(), 46); // the burst at 0 fires again in the second cycle
}

TEST_F(ParticleSystemTest, OneShotPlaysUntilItsLastParticleDies) {
    ParticleSystem* p = Make();
    p->looping = false;
    p->duration = 0.5f;
    p->bursts = {{0.0f, 10}};
    EXPECT_FALSE(p->isPlaying());
    p->Play();
    EXPECT_TRUE(p->isPlaying());
    // One step past the whole duration must still fire the burst at 0. The particles are then at
    // most 0.6 old out of 1; the next 0.5 takes them over their lifetime.
    p->Simulate(0.6f);
    EXPECT_FALSE(p->isEmitting());
    EXPECT_TRUE(p->isPlaying()); // particles still alive
    EXPECT_EQ(p->particleCount(), 10);
    p->Simulate(0.5f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_TRUE(p->isStopped());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOnUnlessCleared) {
    ParticleSystem* p = Make();
    p->bursts = {{0.0f, 4}};
    p->Play();
    p->Simulate(0.1f);
    p->Stop();
    // After Stop the system no longer counts as playing although four particles live on, unlike a
    // one-shot that runs out, which plays until its last particle is gone.
    EXPECT_FALSE(p->isPlaying());
    p->Simulate(0.1f);
    EXPECT_EQ(p->particleCount(), 4);
    p->Stop(true, true);
    EXPECT_EQ(p->particleCount(), 0);
    p->Emit(3); // emitting by hand works while stopped
    EXPECT_EQ(p->particleCount(), 3);
    p->Clear();
    EXPECT_EQ(p->particleCount(), 0);
}

TEST_F(ParticleSystemTest, RepeatsFromItsSeedAndNeverDrawsFromTheSharedGenerator) {
    Random::InitState(1234);
    // A snapshot of the shared generator; it must be unchanged after both systems have emitted, so
    // effects cannot shift random numbers used elsewhere.
    RandomState shared = Random::State();
    ParticleSystem* a = Make("a");
    ParticleSystem* b = Make("b");
    for (ParticleSystem* p : {a, b}) {
        p->randomSeed = 77;
        p->shapeAngle = 45.0f;
        p->shapeRadius = 0.5f;
        p->startSize = ParticleRange(0.1f, 0.4f);
        p->bursts = {{0.0f, 20}};
        p->Play();
        p->Simulate(0.25f);
    }
    EXPECT_EQ(Random::State(), shared);
    ASSERT_EQ(a->particleCount(), 20);
    for (int i = 0; i < 20; ++i) {
        // Exact comparison is intended: the same seed and the same steps must give identical
        // floats.
        EXPECT_EQ(a->particles()[i].position, b->particles()[i].position);
        EXPECT_EQ(a->particles()[i].size, b->particles()[i].size);
    }
    // Every direction within the cone about the object's up, speeds in range.
    for (const Particle& q : a->particles()) {
        float speed = q.velocity.XY().Length();
        EXPECT_GE(speed, 1.0f - 1e-4f);
        EXPECT_LE(speed, 3.0f + 1e-4f);
        // The upward part of a velocity is speed * cos(angle from up). Within 45 degrees it is at
        // least 0.707 of the speed, so a speed of 2 needs y of 1.414 or more.
        EXPECT_GE(q.velocity.y, speed * std::cos(45.0f * 3.14159265f / 180.0f) - 1e-4f);
    }
    // A replay after a stop starts the same sequence again.
    Vec3 first = a->particles()[0].position;
    // Clearing matters here: otherwise particles()[0] would still be one from the first run.
    a->Stop(true, true);
    a->Play();
    a->Simulate(0.25f);
    EXPECT_EQ(a->particles()[0].position, first);
    b->randomSeed = 78;
    b->Stop(true, true);
    b->Play();
    b->Simulate(0.25f);
    EXPECT_NE(b->particles()[0].position, first);
}

TEST_F(ParticleSystemTest, GravityAndSimulationSpace) {
    ParticleSystem* p = Make();
    p->startSpeed = 0.0f;
    p->gravityModifier = 1.0f;
    p->simulationSpace = ParticleSpace::World;
    p->transform().SetPosition({5, 5, 0});
    p->Emit(1);
    p->Simulate(0.5f);
    // Velocity is updated before position in a step: 9.81 * 0.5 = 4.905, then 4.905 * 0.5 = 2.4525
    // down. One big step thus falls further than the exact 1.23.
    EXPECT_NEAR(p->particles()[0].position.y, 5.0f - 9.81f * 0.25f, 1e-4f);
    // World particles stay behind when the emitter moves; local ones move with it.
    p->transform().SetPosition({9, 5, 0});
    EXPECT_NEAR(Draws(*p)[0].position.x, 5.0f, 1e-4f);
    p->simulationSpace = ParticleSpace::Local;
    p->Clear();
    p->Emit(1);
    p->transform().SetPosition({1, 1, 0});
    EXPECT_NEAR(Draws(*p)[0].position.x, 1.0f, 1e-4f);
}

TEST_F(ParticleSystemTest, PlayStopAndClearReachChildSystemsAndDisablingClears) {
    ParticleSystem* parent = Make("parent");
    ParticleSystem* child = Make("child");
    child->gameObject()->SetParent(parent->gameObject());
    child->bursts = {{0.0f, 3}};
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    Frames(1); // the component steps itself each frame
    EXPECT_EQ(child->particleCount(), 3);
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying());
    parent->Stop();
    EXPECT_FALSE(child->isPlaying());
    // The child's three particles outlived Stop; switching off the parent's object disables the
    // child too, and that clears them.
    parent->gameObject()->SetActive(false);
    EXPECT_EQ(child->particleCount(), 0);
    // Switched on again with play-on-awake, it plays at once (pooled effects).
    child->playOnAwake = true;
    parent->gameObject()->SetActive(true);
    EXPECT_TRUE(child->isPlaying());
    // The parent still has play-on-awake off from Make, and a child that starts does not start its
    // parent.
    EXPECT_FALSE(parent->isPlaying());
}

TEST_F(ParticleSystemTest, TextureSheetTilesUseTheSheetSpritesOrAnEvenGrid) {
    WriteRowSheet("Sprites/Particles/dust", "dust", 4);
    ParticleSystem* p = Make();
    auto material = std::make_shared<Material>("dust");
    material->SetMainTexture("Sprites/Particles/dust");
    p->SetSharedMaterial(material);
    p->SetTextureSheetTiles(2, 2);
    p->startLifetime = 1.0f;
    p->Emit(1);
    p->Simulate(0.6f); // 60% through its life: tile 2 of 4
    std::vector<SpriteDraw> d = Draws(*p);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_EQ(d[0].texture, "Sprites/Particles/dust");
    // int(0.6 * 4) is tile 2, and the sheet places its sprites 18 pixels apart, so the rectangle
    // starts at x = 36.
    EXPECT_EQ(d[0].source, (PixelRect{36, 0, 16, 16}));
    // The rectangle already picks out the tile, so the draw asks for no further division.
    EXPECT_EQ(d[0].tilesX, 1);

    // A texture without a sheet file is cut into an even grid by the window.
    material->SetMainTexture("Sprites/Particles/plain");
    p->SetTextureSheetTiles(3, 1);
    p->sheetAnimation = false;
    d = Draws(*p);
    EXPECT_EQ(d[0].tilesX, 3);
    EXPECT_EQ(d[0].tilesY, 1);
    // The particle was emitted under the 2 x 2 grid, so its stored tile can lie outside the new
    // three. The remainder brings it back in: 3 becomes 0.
    EXPECT_EQ(d[0].tile, p->particles()[0].tile % 3);

    // No material: the built-in dot.
    p->SetSharedMaterial(nullptr);
    EXPECT_EQ(Draws(*p)[0].texture, kParticleTexture);
    EXPECT_FALSE(log.Contains(LogLevel::Error, "Sprites/Particles/plain"));
}

TEST_F(ParticleSystemTest, ColourAndSizeOverLifetime) {
    ParticleSystem* p = Make();
    p->startColor = Color(1, 0.5f, 1, 1);
    p->startSize = 2.0f;
    p->colorOverLifetime = Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {0, 1}});
    p->sizeOverLifetime = Curve::Linear(0, 1, 1, 0);
    p->Emit(1);
    p->Simulate(0.25f);
    SpriteDraw d = Draws(*p)[0];
    EXPECT_NEAR(d.color.a, 0.75f, 1e-5f);
    // Start colour and gradient are multiplied: green is 0.5 * 1, alpha is 1 * 0.75 at a quarter
    // of life. Size works likewise, 2 * 0.75 = 1.5.
    EXPECT_NEAR(d.color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(d.size.x, 1.5f, 1e-5f);
}
