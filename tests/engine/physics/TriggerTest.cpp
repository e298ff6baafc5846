/*
 * Runs whole engine frames and then reads what the recorders on each side of a trigger pair have
 * heard. The cases cover dynamic and kinematic bodies meeting zones that are static, destroyed,
 * switched on and off, or carried by a platform. Recorders are attached before the first frame of
 * contact, since a later one would miss the enter.
 */
#include "PhysicsFixture.hpp"

#include <algorithm>

using namespace engine;
using namespace physics_test;

namespace {

class TriggerTest : public PhysicsFixture {
protected:
    // The first index of a kind, or the size when absent.
    static size_t IndexOf(const ContactRecorder& r, const std::string& kind) {
        auto kinds = r.Kinds();
        return static_cast<size_t>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
    }
    // Enter, then only stays, then one exit.
    static void ExpectEnterStaysExit(const ContactRecorder& r) {
        auto kinds = r.Kinds();
        // Guards front() and back() below, which need a non-empty list.
        ASSERT_GE(kinds.size(), 3u);
        EXPECT_EQ(kinds.front(), "TriggerEnter");
        EXPECT_EQ(kinds.back(), "TriggerExit");
        for (size_t i = 1; i + 1 < kinds.size(); ++i) EXPECT_EQ(kinds[i], "TriggerStay") << "at " << i;
        // Demands one callback per frame without gaps. The other object is not checked, so this
        // suits a recorder that meets a single partner.
        for (size_t i = 1; i < r.calls.size(); ++i) EXPECT_EQ(r.calls[i].frame, r.calls[i - 1].frame + 1);
    }
};

TEST_F(TriggerTest, BodyFallingThroughAZoneEntersStaysAndExitsInOrder) {
    GameObject* zone = Box("Zone", {0.0f, 0.0f}, {2.0f, 2.0f}, true);
    // With half heights of 0.25 and 1, the ball overlaps the zone while its centre is between y =
    // 1.25 and y = -1.25.
    GameObject* ball = Box("Ball", {0.0f, 3.0f}, {0.5f, 0.5f});
    Body(ball);
    ContactRecorder* onZone = Recorder(zone);
    ContactRecorder* onBall = Recorder(ball);
    Frames(90);

    ExpectEnterStaysExit(*onZone);
    ExpectEnterStaysExit(*onBall);
    EXPECT_EQ(onBall->calls.front().other, "Zone");
    EXPECT_EQ(onZone->calls.front().other, "Ball");
    EXPECT_EQ(onZone->Kinds(), onBall->Kinds());
    // A trigger does not stop what passes through it.
    EXPECT_LT(Pos(ball).y, -5.0f);
}

TEST_F(TriggerTest, TriggerHandlerMayDestroyItsOwnObject) {
    // Held in a Ref because the test asks afterwards whether the object still exists, which a
    // plain pointer could not tell.
    Ref<GameObject> zone = Box("Coin", {0.0f, 0.0f}, {1.0f, 1.0f}, true);
    GameObject* ball = Box("Frog", {0.0f, 2.0f}, {0.5f, 0.5f});
    Body(ball);
    ContactRecorder* onZone = Recorder(zone.Get());
    ContactRecorder* onBall = Recorder(ball);
    // Counted in a local because the zone's recorder goes away with the zone and cannot be read
    // after the frames.
    int enters = 0;
    onZone->onCall = [&](const Callback& c) {
        if (c.kind == "TriggerEnter") {
            ++enters;
            // Destruction waits for the end of the frame, so the recorder whose hook is running
            // here is not freed under it.
            Destroy(zone.Get());
        }
    };
    Frames(60);

    EXPECT_EQ(enters, 1);
    EXPECT_FALSE(zone) << "freed at the end of the frame";
    EXPECT_EQ(onBall->Kinds(), std::vector<std::string>{"TriggerEnter"}) << "the pair is dropped, not exited";
}

TEST_F(TriggerTest, KinematicBodyMovedByItsTransformDetectsAStaticTrigger) {
    // A ghost replayed by position takes a coin lying on the level.
    GameObject* coin = Box("Coin", {0.0f, 0.0f}, {0.5f, 0.5f}, true);
    GameObject* ghost = Box("Ghost", {-3.0f, 0.0f}, {0.5f, 0.5f});
    Body(ghost, RigidbodyType2D::Kinematic);
    ContactRecorder* onCoin = Recorder(coin);
    ContactRecorder* onGhost = Recorder(ghost);
    for (int i = 0; i < 60; ++i) {
        ghost->transform().Translate({0.1f, 0.0f, 0.0f});
        // One frame per 0.1 step lets physics see every position; a single large move would jump
        // over the coin.
        Frames(1);
    }
    ExpectEnterStaysExit(*onCoin);
    ExpectEnterStaysExit(*onGhost);
    EXPECT_EQ(onCoin->calls.front().other, "Ghost");
    // Overlap of 0.5 + 0.5 wide boxes over 0.1 steps: entered near x = -0.5, left near x = 0.5.
    EXPECT_NEAR(static_cast<float>(onCoin->calls.size()), 11.0f, 1.0f);
}

TEST_F(TriggerTest, KinematicAndStaticSolidsDoNotTouch) {
    GameObject* wall = Box("Wall", {0.0f, 0.0f}, {1.0f, 1.0f});
    GameObject* mover = Box("Mover", {-3.0f, 0.0f}, {1.0f, 1.0f});
    Rigidbody2D* rb = Body(mover, RigidbodyType2D::Kinematic);
    // At 60 frames a second, 120 frames carry the mover 6 units, from x = -3 to 3, straight
    // through the wall.
    rb->SetVelocity({3.0f, 0.0f});
    ContactRecorder* onWall = Recorder(wall);
    Frames(120);
    EXPECT_TRUE(onWall->calls.empty());
    EXPECT_NEAR(Pos(mover).x, 3.0f, 1e-3f) << "a kinematic body moves by its velocity and writes it back";
}

TEST_F(TriggerTest, InactiveTriggerTakesNoPartUntilActivated) {
    GameObject* zone = Box("Zone", {0.0f, 0.0f}, {4.0f, 4.0f}, true);
    zone->SetActive(false);
    GameObject* frog = Box("Frog", {0.0f, 0.0f}, {0.5f, 0.5f});
    // Without gravity the frog stays inside the zone, so only the zone's activation can cause
    // callbacks.
    Body(frog)->gravityScale = 0.0f;
    ContactRecorder* onFrog = Recorder(frog);
    Frames(10);
    EXPECT_TRUE(onFrog->calls.empty());

    zone->SetActive(true);
    Frames(3);
    EXPECT_EQ(onFrog->Kinds(), (std::vector<std::string>{"TriggerEnter", "TriggerStay", "TriggerStay"}));
    zone->SetActive(false);
    Frames(3);
    // Deactivating a zone ends the pair with an exit, unlike destroying it. The total of 4 is one
    // enter, two stays and this exit, so the remaining frames add nothing.
    EXPECT_EQ(onFrog->Count("TriggerExit"), 1);
    EXPECT_EQ(onFrog->calls.size(), 4u);
}

TEST_F(TriggerTest, ZoneOnAMovingPlatformParentsTheFrog) {
    // A platform's trigger zone that parents the frog on entering and detaches it on leaving.
    class Carrier : public Component {
    public:
        void OnTriggerEnter(Collider& other) override {
            // The tag check keeps other colliders, such as the platform the zone overlaps, from
            // being reparented.
            if (other.gameObject()->CompareTag("Player")) other.gameObject()->SetParent(gameObject(), true);
        }
        void OnTriggerExit(Collider& other) override {
            if (other.gameObject()->CompareTag("Player")) other.gameObject()->SetParent(nullptr, true);
        }
    };
    GameObject* platform = Box("Platform", {0.0f, 0.0f}, {3.0f, 0.5f});
    Body(platform, RigidbodyType2D::Kinematic);
    // The zone spans y = 0.2 to 0.8. The platform's top is at 0.25, so a frog resting on it has
    // its centre at 0.5 and stays inside the zone.
    GameObject* zone = Box("Zone", {0.0f, 0.5f}, {3.0f, 0.6f}, true, platform);
    zone->AddComponent<Carrier>();
    GameObject* frog = Box("Frog", {0.0f, 2.0f}, {0.5f, 0.5f});
    frog->SetTag("Player");
    Body(frog);
    Frames(60);
    ASSERT_EQ(frog->parent(), zone);

    for (int i = 0; i < 60; ++i) {
        // Only the platform is moved, 60 x 0.05 = 3 units; the frog has to arrive at x = 3 by
        // being carried.
        platform->transform().Translate({0.05f, 0.0f, 0.0f});
        Frames(1);
    }
    EXPECT_EQ(frog->parent(), zone);
    EXPECT_NEAR(Pos(frog).x, 3.0f, 0.02f);
    EXPECT_NEAR(Pos(frog).y, 0.5f, 0.02f);

    frog->transform().SetPosition({10.0f, 5.0f, 0.0f});
    Frames(1);
    // Leaving the zone detaches the frog within one frame, and it keeps its world position: x
    // stays near 10 although the platform is at 3.
    EXPECT_EQ(frog->parent(), nullptr);
    EXPECT_NEAR(Pos(frog).x, 10.0f, 1e-3f);
}

} // namespace
