/*
 * Checks how rigid bodies move, rest and react to changes made while the engine runs. Boxes are
 * placed through the fixture's helpers, some get a body, whole frames are run, and positions and
 * velocities are compared with values worked out by hand. One physics step of 1/60 s runs per
 * frame, so 60 frames are one second. A box without a body is static ground, and a resting crate's
 * centre lies half its height above the surface, which is where most expected heights come from.
 */
#include "PhysicsFixture.hpp"

#include "engine/content/ComponentRegistry.hpp"

#include "engine/physics/CircleCollider2D.hpp"
#include "engine/physics/EdgeCollider2D.hpp"
#include "engine/physics/PolygonCollider2D.hpp"

#include <cmath>

using namespace engine;
using namespace physics_test;

namespace {

class BodyTest : public PhysicsFixture {};

TEST_F(BodyTest, ImpulseChangesVelocityByImpulseOverMass) {
    physics->SetGravity({0.0f, 0.0f});
    GameObject* a = Box("A", {0.0f, 0.0f}, {1.0f, 1.0f});
    GameObject* b = Box("B", {0.0f, 5.0f}, {3.0f, 3.0f}); // mass does not follow the collider's size
    Rigidbody2D* ra = Body(a);
    Rigidbody2D* rbB = Body(b);
    ra->mass = 2.0f;
    rbB->mass = 2.0f;
    Frames(1); // the masses apply at the step
    // An impulse changes the velocity at once, so it can be read before another frame runs: 4 / 2
    // = 2 units per second. The 60 frames after that carry each box 2 units along x.
    ra->AddForce({4.0f, 0.0f}, ForceMode2D::Impulse);
    rbB->AddForce({4.0f, 0.0f}, ForceMode2D::Impulse);
    EXPECT_NEAR(ra->velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(rbB->velocity().x, 2.0f, 1e-5f);
    Frames(60);
    EXPECT_NEAR(Pos(a).x, 2.0f, 1e-3f);
    EXPECT_NEAR(Pos(b).x, 2.0f, 1e-3f);
}

TEST_F(BodyTest, ForceActsOverOneStep) {
    physics->SetGravity({0.0f, 0.0f});
    Rigidbody2D* rb = Body(Box("A", {0.0f, 0.0f}, {1.0f, 1.0f}));
    rb->AddForce({60.0f, 0.0f}); // 60 N on 1 kg for 1/60 s
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f);
    // No new force is added before this step and gravity is off, so a force that lingered would
    // show as a velocity of 2.
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, 1.0f, 1e-4f) << "a force lasts one step";
}

TEST_F(BodyTest, GravityScaleAndWorldGravity) {
    struct Case {
        float scale;
        Vec2 gravity;
    };
    // Scale 0 must cancel gravity, 2 must double it, and the last case turns gravity sideways to
    // show that the world's vector is used and not a fixed downward pull.
    for (Case c : {Case{0.0f, {0.0f, -9.81f}}, Case{1.0f, {0.0f, -9.81f}}, Case{2.0f, {0.0f, -9.81f}},
                   Case{1.0f, {4.0f, 0.0f}}}) {
        SCOPED_TRACE(c.scale);
        physics->SetGravity(c.gravity);
        GameObject* go = Box("Body", {0.0f, 0.0f}, {1.0f, 1.0f});
        Rigidbody2D* rb = Body(go);
        rb->gravityScale = c.scale;
        // After one second the speed equals gravity times the scale: -9.81 for scale 1, -19.62 for
        // scale 2.
        Frames(60);
        EXPECT_NEAR(rb->velocity().x, c.gravity.x * c.scale, 1e-3f);
        EXPECT_NEAR(rb->velocity().y, c.gravity.y * c.scale, 1e-3f);
        // Semi-implicit Euler over 60 steps: d = g t^2 (n + 1) / (2 n).
        float factor = 1.0f * (61.0f / 120.0f) * c.scale;
        EXPECT_NEAR(Pos(go).y, c.gravity.y * factor, 1e-3f);
        EXPECT_NEAR(Pos(go).x, c.gravity.x * factor, 1e-3f);
        // Removed at once because the next case starts at the origin too, and the body with scale
        // 0 has not moved from there.
        DestroyImmediate(go);
    }
}

TEST_F(BodyTest, LinearDampingSlowsTheBody) {
    physics->SetGravity({0.0f, 0.0f});
    Rigidbody2D* damped = Body(Box("Damped", {0.0f, 0.0f}, {1.0f, 1.0f}));
    // Placed 5 units higher so that the two bodies cannot touch; it shows that the speed is lost
    // to damping and to nothing else.
    Rigidbody2D* free = Body(Box("Free", {0.0f, 5.0f}, {1.0f, 1.0f}));
    damped->linearDamping = 1.0f;
    damped->SetVelocity({10.0f, 0.0f});
    free->SetVelocity({10.0f, 0.0f});
    Frames(60);
    EXPECT_NEAR(free->velocity().x, 10.0f, 1e-4f);
    // Each step divides the velocity by (1 + k dt): close to e^-kt (3.68) after 1 s.
    EXPECT_NEAR(damped->velocity().x, 10.0f * std::pow(60.0f / 61.0f, 60.0f), 1e-3f);
}

TEST_F(BodyTest, TeleportKeepsVelocity) {
    physics->SetGravity({0.0f, 0.0f});
    GameObject* go = Box("Body", {0.0f, 0.0f}, {1.0f, 1.0f});
    Rigidbody2D* rb = Body(go);
    rb->SetVelocity({6.0f, 0.0f});
    Frames(10);
    // The transform is written between frames while the body moves. The next step has to start
    // from the new place with the old velocity: -20 + 6 / 60 = -19.9. Both the transform and the
    // body must report that position.
    go->transform().SetPosition({-20.0f, 3.0f, 0.0f});
    Frames(1);
    EXPECT_NEAR(Pos(go).x, -20.0f + 0.1f, 1e-4f);
    EXPECT_NEAR(Pos(go).y, 3.0f, 1e-4f);
    EXPECT_NEAR(rb->position().x, Pos(go).x, 1e-4f);
    EXPECT_NEAR(rb->velocity().x, 6.0f, 1e-4f);
}

TEST_F(BodyTest, FreezeRotationKeepsTheBodyUpright) {
    for (bool freeze : {true, false}) {
        SCOPED_TRACE(freeze);
        GameObject* ledge = Box("Ledge", {-2.0f, 0.0f}, {4.0f, 1.0f}); // ends at x = 0
        GameObject* crate = Box("Crate", {0.3f, 1.2f}, {1.0f, 1.0f});  // mostly over the edge
        // The crate spans x from -0.2 to 0.8 and its centre is past the ledge's end at 0, so
        // gravity turns it unless rotation is frozen. A frozen body must keep an angle of exactly
        // 0, not one close to it.
        Body(crate)->freezeRotation = freeze;
        Frames(90);
        if (freeze)
            EXPECT_EQ(crate->transform().rotation(), 0.0f);
        else
            EXPECT_GT(std::fabs(crate->transform().rotation()), 10.0f) << "it tips over the edge";
        // Both objects go before the second round, which builds the same pair in the same place.
        DestroyImmediate(crate);
        DestroyImmediate(ledge);
    }
}

TEST_F(BodyTest, InactiveOrUnsimulatedBodyHoldsItsPlaceAndVelocity) {
    GameObject* go = Box("Body", {0.0f, 0.0f}, {1.0f, 1.0f});
    Rigidbody2D* rb = Body(go);
    Frames(10);
    // Ten steps of falling give a velocity that must outlast the pause.
    Vec2 v = rb->velocity();
    Vec2 p = Pos(go);

    go->SetActive(false);
    Frames(20);
    // Compared exactly: a paused body must not drift at all.
    EXPECT_EQ(Pos(go), p);
    go->SetActive(true);
    Frames(1);
    // A single step of gravity is added to the stored velocity, about -1.635 - 0.164. The 20
    // frames spent inactive are not made up for, and the velocity does not start again from zero.
    EXPECT_NEAR(rb->velocity().y, v.y - 9.81f / 60.0f, 1e-4f);

    rb->simulated = false;
    // The reference place is read again, since the body moved during the frame after it was
    // reactivated.
    p = Pos(go);
    Frames(20);
    EXPECT_EQ(Pos(go), p);
}

TEST_F(BodyTest, BodyParentedToAMovingKinematicPlatformIsCarried) {
    struct Case {
        const char* name;
        Vec2 step; // platform motion per frame
    };
    for (Case c : {Case{"right", {0.05f, 0.0f}}, Case{"left", {-0.05f, 0.0f}}, Case{"up", {0.0f, 0.03f}},
                   Case{"down", {0.0f, -0.03f}}, Case{"diagonal", {0.04f, 0.02f}}}) {
        SCOPED_TRACE(c.name);
        GameObject* platform = Box("Platform", {0.0f, 0.0f}, {4.0f, 0.5f}); // top at 0.25
        Body(platform, RigidbodyType2D::Kinematic);
        GameObject* frog = Box("Frog", {0.5f, 0.5f}, {0.5f, 0.5f});
        Rigidbody2D* rb = Body(frog);
        // Parented while keeping its world position. The frog's lower face is at 0.25, level with
        // the platform's top, so its local height stays at 0.5.
        frog->SetParent(platform, true);
        Frames(20);
        // Taken after 20 frames of settling, so the later comparison measures the ride and not the
        // first contact.
        Vec3 local = frog->transform().localPosition();
        EXPECT_NEAR(local.y, 0.5f, 0.02f);

        for (int i = 0; i < 120; ++i) {
            // The platform is moved through its transform, not by a velocity. At 0.05 per frame it
            // covers 6 units in 120 frames, and the frog must cover the same distance without
            // being moved twice, once as a child and once by contact.
            platform->transform().Translate({c.step.x, c.step.y, 0.0f});
            Frames(1);
        }
        Vec2 moved = c.step * 120.0f;
        EXPECT_NEAR(Pos(platform).x, moved.x, 1e-3f);
        EXPECT_NEAR(Pos(frog).x, 0.5f + moved.x, 0.02f);
        EXPECT_NEAR(Pos(frog).y, 0.5f + moved.y, 0.02f);
        EXPECT_NEAR(frog->transform().localPosition().x, local.x, 0.02f) << "stays put on the platform";
        EXPECT_NEAR(frog->transform().localPosition().y, local.y, 0.02f);
        // The platform travels at up to 3 units per second, but the frog's own velocity must stay
        // near zero; otherwise it would shoot off when the platform stops.
        EXPECT_LT(rb->velocity().Length(), 0.1f) << "carried, not flung";
        DestroyImmediate(platform);
    }
}

TEST_F(BodyTest, StaticColliderFollowsItsObject) {
    GameObject* shelf = Box("Shelf", {0.0f, 0.0f}, {4.0f, 1.0f});
    GameObject* crate = Box("Crate", {0.0f, 5.0f}, {1.0f, 1.0f});
    Body(crate);
    // Moved before the first frame. The shelf's top is now at -2.5, so the crate rests at -2; a
    // collider left at the old place would stop it at 1.
    shelf->transform().SetPosition({0.0f, -3.0f, 0.0f});
    Frames(120);
    EXPECT_NEAR(Pos(crate).y, -2.0f, 0.02f);
}

// Each collider kind as the ground: where a falling 1 x 1 crate comes to rest.
struct GroundCase {
    const char* name;
    // Fills an empty object at the world's origin with the collider under test.
    std::function<void(GameObject*)> build;
    float crateX;
    // Height of the crate's centre at rest, which is the surface below it plus 0.5.
    float restY;
};

class GroundShapeTest : public PhysicsFixture, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundShapeTest, CrateRestsOnTheShape) {
    GameObject* ground = GameObject::Create("Ground");
    GetParam().build(ground);
    GameObject* crate = Box("Crate", {GetParam().crateX, 4.0f}, {1.0f, 1.0f});
    Rigidbody2D* rb = Body(crate);
    ContactRecorder* rec = Recorder(crate);
    Frames(180);
    // Exactly one enter means the crate settled without bouncing off and landing again.
    EXPECT_EQ(rec->Count("CollisionEnter"), 1);
    EXPECT_LT(rb->velocity().Length(), 0.025f);
    EXPECT_NEAR(Pos(crate).y, GetParam().restY, 0.03f);
    // A tight sideways limit catches ground whose surface is tilted or displaced, where the crate
    // would slide.
    EXPECT_NEAR(Pos(crate).x, GetParam().crateX, 0.01f);
}

// The outline is concave on purpose. If its hull were used, the gap between the pillars would be
// filled up to y = 2 and a crate dropped in the middle would stop at 2.5 instead of 1.
std::vector<Vec2> UValley() {
    // A floor at y = 0.5 between two pillars with tops at y = 2.
    return {{-5.0f, -0.5f}, {5.0f, -0.5f}, {5.0f, 2.0f}, {4.0f, 2.0f},
            {4.0f, 0.5f},   {-4.0f, 0.5f}, {-4.0f, 2.0f}, {-5.0f, 2.0f}};
}

// The same check runs for each shape under its own name. Where the collider has an offset, a scale
// or a rotated parent, the expected height holds only if the whole transform chain is applied.
INSTANTIATE_TEST_SUITE_P(
    Shapes, GroundShapeTest,
    ::testing::Values(
        GroundCase{"Box", [](GameObject* g) { g->AddComponent<BoxCollider2D>()->size = {10.0f, 1.0f}; }, 0.0f, 1.0f},
        GroundCase{"BoxScaledByObject",
                   [](GameObject* g) {
                       g->AddComponent<BoxCollider2D>();
                       // The collider keeps its default size and gets its width from the object's
                       // scale. The crate lands at x = 4, which is on the slab only if that scale
                       // is applied.
                       g->transform().SetLocalScale({10.0f, 1.0f, 1.0f});
                   },
                   4.0f, 1.0f},
        GroundCase{"BoxWithOffset",
                   [](GameObject* g) {
                       auto* b = g->AddComponent<BoxCollider2D>();
                       b->size = {10.0f, 1.0f};
                       // The top is at -2 + 0.5 = -1.5, so the crate's centre rests at -1.
                       b->offset = {0.0f, -2.0f};
                   },
                   0.0f, -1.0f},
        GroundCase{"Circle", [](GameObject* g) { g->AddComponent<CircleCollider2D>()->radius = 0.5f; }, 0.0f, 1.0f},
        GroundCase{"Edge",
                   [](GameObject* g) {
                       g->AddComponent<EdgeCollider2D>()->points = {{-5.0f, 0.5f}, {5.0f, 0.5f}};
                   },
                   0.0f, 1.0f},
        GroundCase{"ConcavePolygonFloor", [](GameObject* g) { g->AddComponent<PolygonCollider2D>()->points = UValley(); },
                   0.0f, 1.0f},
        GroundCase{"ConcavePolygonPillar",
                   [](GameObject* g) { g->AddComponent<PolygonCollider2D>()->points = UValley(); }, 4.5f, 2.5f},
        GroundCase{"RotatedParentChildCollider",
                   [](GameObject* g) {
                       // A child turned a quarter turn inside a parent turned back: flat again.
                       g->transform().SetLocalRotation(-90.0f);
                       GameObject* child = GameObject::Create("Slab", g);
                       child->transform().SetLocalRotation(90.0f);
                       child->transform().SetLocalPosition({1.0f, 0.0f, 0.0f}); // (0, -1) in the world
                       // The slab's centre is at y = -1, its top at -0.5, and the crate comes to
                       // rest at 0.
                       child->AddComponent<BoxCollider2D>()->size = {10.0f, 1.0f};
                   },
                   0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, ChangingAColliderAtRunTimeRebuildsIt) {
    GameObject* ground = Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    GameObject* crate = Box("Crate", {0.0f, 2.0f}, {1.0f, 1.0f});
    Body(crate);
    Frames(60);
    EXPECT_NEAR(Pos(crate).y, 1.0f, 0.02f);
    // The crate's lower face is at 0.5, so the grown ground overlaps it by a full unit. It has to
    // be lifted to 1.5 + 0.5 = 2 without anyone moving it.
    ground->GetComponent<BoxCollider2D>()->size = {10.0f, 3.0f}; // top now at 1.5: pushes the crate up
    Frames(60);
    EXPECT_NEAR(Pos(crate).y, 2.0f, 0.03f);
}

TEST_F(BodyTest, UnusableShapesAreRefusedWithAWarning) {
    // Each shape here fails in its own way: no width, points on one line, crossing edges in two
    // forms, no radius, and an edge with a single point.
    Box("Flat", {0.0f, 0.0f}, {0.0f, 1.0f});
    auto* poly = GameObject::Create("Line")->AddComponent<PolygonCollider2D>();
    poly->points = {{0.0f, 0.0f}, {1.0f, 0.0f}, {2.0f, 0.0f}};
    auto* bow = GameObject::Create("Bowtie")->AddComponent<PolygonCollider2D>();
    // The second and fourth edges cross at (0.3, 0.9). The signed area is not zero, so a check of
    // area alone would accept this outline.
    bow->points = {{0.0f, 0.0f}, {3.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 3.0f}};
    auto* star = GameObject::Create("Pentagram")->AddComponent<PolygonCollider2D>();
    // Steps of 144 degrees starting at 90. Every corner turns the same way, as in a convex
    // outline, so a check of the turns alone would pass; the crossing edges give it away.
    for (int i = 0; i < 5; ++i) {
        float a = 3.14159265f * (0.5f + 0.8f * static_cast<float>(i)); // every second corner of a pentagon
        star->points.push_back({std::cos(a), std::sin(a)});
    }
    GameObject::Create("Dot")->AddComponent<CircleCollider2D>()->radius = 0.0f;
    GameObject::Create("Point")->AddComponent<EdgeCollider2D>()->points = {{1.0f, 1.0f}};
    GameObject* crate = Box("Crate", {0.5f, 3.0f}, {0.5f, 0.5f});
    Body(crate);
    Frames(90);
    for (const char* name : {"'Flat'", "'Line'", "'Bowtie'", "'Pentagram'", "'Dot'", "'Point'"})
        EXPECT_EQ(log.Count(std::string("A collider on ") + name + " takes no part in physics"), 1) << name;
    // The bowtie and the pentagram.
    EXPECT_EQ(log.Count("crosses itself"), 2);
    EXPECT_LT(Pos(crate).y, -5.0f) << "nothing to land on";
}

TEST_F(BodyTest, ComponentsCreatedBeforeTheSystemAreFound) {
    // Destroyed before its replacement is built. Assigning the new engine directly would construct
    // it while the old one is still alive.
    engine.reset();
    engine = std::make_unique<Engine>();
    Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
    GameObject* crate = Box("Crate", {0.0f, 3.0f}, {1.0f, 1.0f});
    Rigidbody2D* rb = Body(crate);
    // The velocity is set while there is no physics system, so the component has to hold it until
    // one is added.
    rb->SetVelocity({0.0f, -1.0f});
    engine->AddSystem(std::make_unique<PhysicsSystem>());
    Frames(120);
    EXPECT_NEAR(Pos(crate).y, 1.0f, 0.02f);
}

TEST_F(BodyTest, AddingABodyLaterTakesOverTheStaticColliders) {
    Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f}); // top at 0.5
    GameObject* crate = Box("Crate", {0.0f, 3.0f}, {1.0f, 1.0f});
    Box("Leg", {0.0f, 2.25f}, {0.2f, 0.5f}, false, crate); // reaches 1 below the crate's centre
    Frames(10);
    // With no body the crate and its leg are static, so the height is compared exactly.
    EXPECT_EQ(Pos(crate).y, 3.0f);
    Body(crate);
    Frames(120);
    // The leg's end lies 1 below the crate's centre, and 0.5 + 1 = 1.5. A rest height of 1 would
    // mean that the leg had been left out of the body.
    EXPECT_NEAR(Pos(crate).y, 1.5f, 0.02f) << "it stands on its leg: the child collider is part of the body";
}

TEST_F(BodyTest, DestroyingTheBodyLeavesItsCollidersStatic) {
    GameObject* crate = Box("Crate", {0.0f, 3.0f}, {1.0f, 1.0f});
    Rigidbody2D* rb = Body(crate);
    Frames(10);
    // Destroys the body component alone; the object and its box collider stay.
    Destroy(rb);
    Frames(1);
    // Read after the frame in which the body goes, as the crate may still move during that frame.
    float y = Pos(crate).y;
    GameObject* pebble = Box("Pebble", {0.0f, 6.0f}, {0.2f, 0.2f});
    Body(pebble);
    Frames(120);
    EXPECT_EQ(Pos(crate).y, y);
    // Half the crate plus half the pebble, 0.5 + 0.1, above the crate's centre. The pebble lands
    // there only if the collider is still present, and the crate must not give way under it.
    EXPECT_NEAR(Pos(pebble).y, y + 0.6f, 0.02f);
}

} // namespace

namespace {

TEST(PhysicsRegistrationTest, ComponentsAreRegisteredForContent) {
    Engine e;
    GameObject* go = GameObject::Create("Thing");
    std::vector<Component*> comps{go->AddComponent<Rigidbody2D>(), go->AddComponent<BoxCollider2D>(),
                                  go->AddComponent<CircleCollider2D>(), go->AddComponent<PolygonCollider2D>(),
                                  go->AddComponent<EdgeCollider2D>()};
    // In the same order as the components above, because the loop pairs them by index. Index 0 is
    // the body and is asked for gravityScale; the colliders after it are asked for isTrigger.
    const char* names[] = {"Rigidbody2D", "BoxCollider2D", "CircleCollider2D", "PolygonCollider2D", "EdgeCollider2D"};
    for (size_t i = 0; i < comps.size(); ++i) {
        EXPECT_EQ(comps[i]->TypeName(), names[i]);
        const ComponentInfo* info = ComponentRegistry::Instance().FindComponent(names[i]);
        ASSERT_NE(info, nullptr) << names[i];
        EXPECT_NE(ComponentRegistry::Instance().FindField(*info, i == 0 ? "gravityScale" : "isTrigger"), nullptr);
    }
}

} // namespace
