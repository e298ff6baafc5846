/*
 * Checks which contact callbacks a component receives, in what order and with what data. A
 * recorder component on one or both objects stores each call with its kind, frame, other object
 * and contact points, and the tests read that list after running frames. A contact gives one
 * enter, then a stay per step, then an exit if it ends while the listener can still hear it.
 * Normals and relative velocities are given from the receiver's side, so they are opposite for the
 * two objects.
 */
#include "PhysicsFixture.hpp"

#include <cmath>

using namespace engine;
using namespace physics_test;

namespace {

class ContactTest : public PhysicsFixture {};

TEST_F(ContactTest, BoxDroppedOnPlatformEntersThenStaysEveryStepAndComesToRest) {
    GameObject* ground = Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f}); // top at y = 0.5
    GameObject* crate = Box("Crate", {0.0f, 3.0f}, {1.0f, 1.0f});
    Rigidbody2D* rb = Body(crate);
    ContactRecorder* onCrate = Recorder(crate);
    ContactRecorder* onGround = Recorder(ground);
    Frames(180);

    // Enter once, then a stay on every later step (one step per frame), nothing else.
    const Callback* enter = onCrate->First("CollisionEnter");
    ASSERT_NE(enter, nullptr);
    EXPECT_GT(enter->frame, 10); // it had to fall first
    EXPECT_EQ(onCrate->calls.front().kind, "CollisionEnter");
    EXPECT_EQ(onCrate->Count("CollisionEnter"), 1);
    EXPECT_EQ(onCrate->Count("CollisionExit"), 0);
    // Frames run from 0 to 179, so an enter on frame f leaves 179 - f later frames, each with one
    // stay.
    ASSERT_EQ(onCrate->Count("CollisionStay"), 179 - enter->frame);
    // The frame numbers must follow one another without a gap, which the count alone would not
    // prove.
    for (size_t i = 1; i < onCrate->calls.size(); ++i) EXPECT_EQ(onCrate->calls[i].frame, enter->frame + static_cast<int>(i));
    EXPECT_EQ(enter->other, "Ground");

    // At rest on the top face, still reporting stays while it sleeps.
    EXPECT_LT(rb->velocity().Length(), 0.025f);
    EXPECT_NEAR(Pos(crate).y, 1.0f, 0.02f);
    EXPECT_NEAR(Pos(crate).x, 0.0f, 1e-4f);
    EXPECT_EQ(onCrate->calls.back().frame, 179);

    // The static side hears the same, with the normals towards itself.
    EXPECT_EQ(onGround->Kinds(), onCrate->Kinds());
    ASSERT_FALSE(enter->contacts.empty());
    for (auto& p : enter->contacts) {
        // Normals point from the other object towards the receiver: up for the crate that landed.
        EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f);
        EXPECT_NEAR(p.point.y, 0.5f, 0.02f);
    }
    for (auto& p : onGround->First("CollisionEnter")->contacts) EXPECT_NEAR(p.normal.y, -1.0f, 1e-4f);
    for (auto& p : onCrate->calls.back().contacts) EXPECT_NEAR(p.normal.y, 1.0f, 1e-4f);

    // The impact speed, not the resolved one: about sqrt(2 g h) downwards after ~2 m of fall.
    EXPECT_LT(enter->relativeVelocity.y, -5.0f);
    EXPECT_NEAR(onGround->First("CollisionEnter")->relativeVelocity.y, -enter->relativeVelocity.y, 1e-4f);
}

struct HitCase {
    const char* name;
    Vec2 start;
    Vec2 velocity;
    Vec2 wallSize;
    bool side;
    float normalSignX; // expected sign of x for a side hit
};

// With gravity off the frog flies straight to the wall, so the start and velocity alone decide
// which face it hits. From x = -3 at speed 6 it has 2.25 units to go and arrives after about 23
// frames, well inside the 90 that are run.
class ContactNormalTest : public PhysicsFixture, public ::testing::WithParamInterface<HitCase> {};

TEST_P(ContactNormalTest, SideAndTopHitsAreToldApartByTheNormal) {
    const HitCase& hc = GetParam();
    physics->SetGravity({0.0f, 0.0f});
    Box("Wall", {0.0f, 0.0f}, hc.wallSize);
    GameObject* frog = Box("Frog", hc.start, {0.5f, 0.5f});
    Body(frog)->SetVelocity(hc.velocity);
    ContactRecorder* rec = Recorder(frog);
    Frames(90);

    const Callback* enter = rec->First("CollisionEnter");
    ASSERT_NE(enter, nullptr);
    ASSERT_FALSE(enter->contacts.empty());
    for (auto& p : enter->contacts) {
        EXPECT_NEAR(p.normal.Length(), 1.0f, 1e-4f);
        if (hc.side) {
            // A sideways part above 0.15 counts as a side hit and anything up to that as a
            // landing, so the two kinds cannot overlap.
            EXPECT_GT(std::fabs(p.normal.x), 0.15f);
            EXPECT_GT(p.normal.x * hc.normalSignX, 0.0f) << "the normal must push the frog back";
        } else {
            EXPECT_LE(std::fabs(p.normal.x), 0.15f);
            EXPECT_GT(p.normal.y, 0.0f);
        }
    }
}

// The rising and drifting cases add motion along the face that is hit. The normal must follow the
// face and not the direction of travel.
INSTANTIATE_TEST_SUITE_P(Hits, ContactNormalTest,
                         ::testing::Values(HitCase{"FromLeft", {-3.0f, 0.0f}, {6.0f, 0.0f}, {1.0f, 4.0f}, true, -1.0f},
                                           HitCase{"FromRight", {3.0f, 0.5f}, {-6.0f, 0.0f}, {1.0f, 4.0f}, true, 1.0f},
                                           HitCase{"RisingIntoSide", {-3.0f, -1.0f}, {6.0f, 1.0f}, {1.0f, 4.0f}, true,
                                                   -1.0f},
                                           HitCase{"OnTop", {0.0f, 3.0f}, {0.0f, -6.0f}, {4.0f, 1.0f}, false, 0.0f},
                                           HitCase{"OnTopDrifting", {-0.5f, 3.0f}, {1.0f, -6.0f}, {4.0f, 1.0f}, false,
                                                   0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ContactTest, SeparatingGivesExitOnBothSidesAndThenSilence) {
    GameObject* ground = Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    // Starts exactly at its rest height, touching the ground without a fall.
    GameObject* crate = Box("Crate", {0.0f, 1.0f}, {1.0f, 1.0f});
    Body(crate);
    ContactRecorder* onCrate = Recorder(crate);
    ContactRecorder* onGround = Recorder(ground);
    Frames(30);
    ASSERT_EQ(onCrate->Count("CollisionEnter"), 1);
    size_t before = onCrate->calls.size();

    crate->transform().SetPosition({0.0f, 20.0f, 0.0f}); // teleported away between frames
    Frames(1);
    // Exactly one more call: the exit takes the place of that frame's stay and does not follow it.
    ASSERT_EQ(onCrate->calls.size(), before + 1);
    EXPECT_EQ(onCrate->calls.back().kind, "CollisionExit");
    EXPECT_TRUE(onCrate->calls.back().contacts.empty());
    EXPECT_EQ(onGround->calls.back().kind, "CollisionExit");
    // The crate falls again from 20 but is still far above the ground after five frames, so no new
    // enter can occur.
    Frames(5);
    EXPECT_EQ(onCrate->calls.size(), before + 1);
}

TEST_F(ContactTest, DeactivatedColliderEndsItsContactsWithAnExit) {
    GameObject* ground = Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    GameObject* crate = Box("Crate", {0.0f, 1.0f}, {1.0f, 1.0f});
    Body(crate);
    ContactRecorder* onCrate = Recorder(crate);
    ContactRecorder* onGround = Recorder(ground);
    Frames(30);
    // Counted before the ground is switched off, so a call delivered to the inactive object would
    // raise it.
    size_t groundCalls = onGround->calls.size();

    ground->SetActive(false);
    Frames(30);
    EXPECT_EQ(onCrate->Count("CollisionExit"), 1);
    EXPECT_EQ(onGround->calls.size(), groundCalls) << "an inactive object's components hear nothing";
    // Also shows that a crate at rest starts to move again when its support goes.
    EXPECT_LT(Pos(crate).y, 0.0f) << "the crate falls through where the ground was";
}

TEST_F(ContactTest, DisabledColliderComponentEndsContactsForBothSides) {
    GameObject* ground = Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    GameObject* crate = Box("Crate", {0.0f, 1.0f}, {1.0f, 1.0f});
    Body(crate);
    ContactRecorder* onCrate = Recorder(crate);
    ContactRecorder* onGround = Recorder(ground);
    Frames(30);
    // Switches off the collider alone. The recorder on the ground belongs to an object that is
    // still active, so unlike with a deactivated object, both sides hear the exit.
    ground->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Frames(2);
    EXPECT_EQ(onCrate->Count("CollisionExit"), 1);
    EXPECT_EQ(onGround->Count("CollisionExit"), 1) << "the object is still active";
}

TEST_F(ContactTest, DestroyedObjectDropsItsContactsWithoutExit) {
    GameObject* ground = Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    GameObject* crate = Box("Crate", {0.0f, 1.0f}, {1.0f, 1.0f});
    Body(crate);
    ContactRecorder* onCrate = Recorder(crate);
    Frames(30);
    Destroy(ground);
    Frames(1); // freed at the end of this frame
    // Taken after the frame in which the ground is freed, since that frame may still deliver a
    // stay. From here on the list must not grow, not even by an exit.
    size_t before = onCrate->calls.size();
    Frames(30);
    EXPECT_EQ(onCrate->calls.size(), before);
    EXPECT_LT(Pos(crate).y, 0.0f);
}

TEST_F(ContactTest, HandlersMayDestroyCreateAndMoveObjects) {
    // A Ref tests false once its object has been destroyed, which a raw pointer could not tell the
    // check below.
    Ref<GameObject> ground = Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    GameObject* crate = Box("Crate", {0.0f, 3.0f}, {1.0f, 1.0f});
    Body(crate);
    ContactRecorder* onCrate = Recorder(crate);
    onCrate->onCall = [&](const Callback& c) {
        // Reacts to the first ground contact only. Without the test on the other object's name,
        // landing on the new floor would create and move things again.
        if (c.kind != "CollisionEnter" || c.other != "Ground") return;
        Destroy(ground.Get());
        // The floor is made inside the callback and must take part in later steps: its top is at
        // -9.5, so the crate comes to rest at -9. Moved 2 along x, the crate is still above it, as
        // the floor reaches from -5 to 5.
        Box("Floor", {0.0f, -10.0f}, {10.0f, 1.0f});
        crate->transform().Translate({2.0f, 0.0f, 0.0f});
    };
    Frames(240);

    EXPECT_FALSE(ground);
    EXPECT_EQ(onCrate->Kinds().front(), "CollisionEnter");
    EXPECT_EQ(onCrate->Count("CollisionExit"), 0); // the destroyed ground's contact was dropped
    // One enter for the ground and one for the floor.
    ASSERT_EQ(onCrate->Count("CollisionEnter"), 2);
    const Callback* second = nullptr;
    // Pointers into the recorded calls stay valid here because no more frames run that could add
    // to the list.
    for (auto& c : onCrate->calls)
        if (c.kind == "CollisionEnter" && c.other == "Floor") second = &c;
    ASSERT_NE(second, nullptr);
    EXPECT_NEAR(Pos(crate).x, 2.0f, 1e-3f);
    EXPECT_NEAR(Pos(crate).y, -9.0f, 0.02f);
}

TEST_F(ContactTest, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    GameObject* frog = GameObject::Create("Frog");
    frog->transform().SetPosition({0.0f, 3.0f, 0.0f});
    Rigidbody2D* rb = Body(frog);
    // Turned a quarter turn: 0.2 x 1 standing becomes 1 x 0.2 lying, in the body's frame.
    GameObject* feet = Box("Feet", {0.0f, 2.5f}, {0.2f, 1.0f}, false, frog);
    // The frog has no collider of its own, so its contacts come through this child. Once turned,
    // the feet are 0.1 high on each side of their centre and rest at 0.5 + 0.1 = 0.6; if the turn
    // were ignored they would rest at 1.
    feet->transform().SetLocalRotation(90.0f);
    ContactRecorder* onFrog = Recorder(frog);
    ContactRecorder* onFeet = Recorder(feet);
    Frames(120);

    // The one contact is reported to both objects, once each, and not twice to the frog.
    EXPECT_EQ(onFrog->Count("CollisionEnter"), 1);
    EXPECT_EQ(onFeet->Count("CollisionEnter"), 1);
    EXPECT_LT(rb->velocity().Length(), 0.025f);
    // The feet stand on the ground; the frog is carried half a unit above them.
    EXPECT_NEAR(Pos(feet).y, 0.6f, 0.02f);
    EXPECT_NEAR(Pos(frog).y, 1.1f, 0.02f);
}

TEST_F(ContactTest, ExceptionInAHandlerIsLoggedAndOthersStillRun) {
    class Thrower : public Component {
    public:
        void OnCollisionEnter(const Collision&) override { throw std::runtime_error("boom"); }
    };
    Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    GameObject* crate = Box("Crate", {0.0f, 1.0f}, {1.0f, 1.0f});
    Body(crate);
    // Sits on the same object as the recorder and hears the same contact. The recorder's count of
    // 1 shows that the throw does not cut off delivery to the other components.
    crate->AddComponent<Thrower>();
    ContactRecorder* onCrate = Recorder(crate);
    Frames(10);
    EXPECT_EQ(onCrate->Count("CollisionEnter"), 1);
    // The logged line carries the callback's name in front of the exception's text.
    EXPECT_TRUE(log.Contains("OnCollisionEnter: boom"));
}

} // namespace
