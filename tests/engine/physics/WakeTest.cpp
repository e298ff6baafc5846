// A body Box2D has put to sleep must notice what changes around it: a
// collider appearing on it, moved onto it or grown into it, and a support
// taken away from under it. Box2D only updates contacts that involve an awake
// body, so without a wake the resting body never hears of the hazard.

#include "PhysicsFixture.hpp"

using namespace engine;
using namespace physics_test;

namespace {

// How the hazard comes onto the sleeping crate.
enum class Arrival {
    ObjectActivated,  // its object is switched on
    ColliderEnabled,  // its collider component is enabled
    Created,          // a new object is made there
    Moved,            // moved there by its transform
    Resized,          // its box grows into the crate
    StaticBodyMoved,  // a static Rigidbody2D moved there
    KinematicTeleported,
    DynamicTeleported, // a floating dynamic body
};

struct WakeCase {
    const char* name;
    Arrival arrival;
    bool trigger;
};
void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }

class WakeTest : public PhysicsFixture {
protected:
    // A 1 x 1 crate on the ground at (0, 1); kRestFrames later it is asleep
    // (Box2D sleeps a body after half a second still).
    GameObject* RestingCrate() {
        Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
        GameObject* crate = Box("Crate", {0.0f, 1.0f}, {1.0f, 1.0f});
        Body(crate);
        return crate;
    }
    static constexpr int kRestFrames = 120;

    GameObject* Hazard(Vec2 pos, Vec2 size, bool trigger) {
        GameObject* go = Box("Death", pos, size, trigger);
        go->SetTag("Death");
        return go;
    }
    // Callbacks from the hazard of a kind ("CollisionEnter", ...).
    static int FromHazard(const ContactRecorder& r, const std::string& kind) {
        int n = 0;
        for (auto& c : r.calls)
            if (c.kind == kind && c.other == "Death") ++n;
        return n;
    }
};

class WakeArrivalTest : public WakeTest, public ::testing::WithParamInterface<WakeCase> {};

TEST_P(WakeArrivalTest, SleepingCrateHearsAHazardThatArrivesOnIt) {
    const WakeCase& wc = GetParam();
    GameObject* crate = RestingCrate();
    ContactRecorder* onCrate = Recorder(crate);
    // The place it arrives at overlaps the crate's right side by 0.15.
    const Vec2 onCrateAt{0.6f, 1.0f}, away{0.6f, 6.0f}, size{0.5f, 0.5f};

    GameObject* hazard = nullptr;
    switch (wc.arrival) {
    case Arrival::ObjectActivated:
        hazard = Hazard(onCrateAt, size, wc.trigger);
        hazard->SetActive(false);
        break;
    case Arrival::ColliderEnabled:
        hazard = Hazard(onCrateAt, size, wc.trigger);
        hazard->GetComponent<BoxCollider2D>()->SetEnabled(false);
        break;
    case Arrival::Created:
        break;
    case Arrival::Moved:
        hazard = Hazard(away, size, wc.trigger);
        break;
    case Arrival::Resized:
        hazard = Hazard({1.2f, 1.0f}, {0.2f, 0.5f}, wc.trigger); // 0.6 clear of the crate
        break;
    case Arrival::StaticBodyMoved:
        hazard = Hazard(away, size, wc.trigger);
        Body(hazard, RigidbodyType2D::Static);
        break;
    case Arrival::KinematicTeleported:
        hazard = Hazard(away, size, wc.trigger);
        Body(hazard, RigidbodyType2D::Kinematic);
        break;
    case Arrival::DynamicTeleported:
        hazard = Hazard(away, size, wc.trigger);
        Body(hazard)->gravityScale = 0.0f;
        break;
    }
    Frames(kRestFrames);
    ASSERT_NEAR(Pos(crate).y, 1.0f, 0.02f);
    ASSERT_EQ(FromHazard(*onCrate, "CollisionEnter") + FromHazard(*onCrate, "TriggerEnter"), 0);

    switch (wc.arrival) {
    case Arrival::ObjectActivated:
        hazard->SetActive(true);
        break;
    case Arrival::ColliderEnabled:
        hazard->GetComponent<BoxCollider2D>()->SetEnabled(true);
        break;
    case Arrival::Created:
        hazard = Hazard(onCrateAt, size, wc.trigger);
        break;
    case Arrival::Resized:
        hazard->GetComponent<BoxCollider2D>()->size = {1.6f, 0.5f}; // now from x = 0.4
        break;
    case Arrival::Moved:
    case Arrival::StaticBodyMoved:
    case Arrival::KinematicTeleported:
    case Arrival::DynamicTeleported:
        hazard->transform().SetPosition({onCrateAt.x, onCrateAt.y, 0.0f});
        break;
    }
    ContactRecorder* onHazard = Recorder(hazard);
    Frames(2);

    const char* enter = wc.trigger ? "TriggerEnter" : "CollisionEnter";
    EXPECT_EQ(FromHazard(*onCrate, enter), 1);
    EXPECT_EQ(onHazard->Count(enter), 1) << "both sides hear it";
}

INSTANTIATE_TEST_SUITE_P(
    Arrivals, WakeArrivalTest,
    ::testing::Values(WakeCase{"ObjectActivated", Arrival::ObjectActivated, false},
                      WakeCase{"ObjectActivatedTrigger", Arrival::ObjectActivated, true},
                      WakeCase{"ColliderEnabled", Arrival::ColliderEnabled, false},
                      WakeCase{"ColliderEnabledTrigger", Arrival::ColliderEnabled, true},
                      WakeCase{"Created", Arrival::Created, false},
                      WakeCase{"CreatedTrigger", Arrival::Created, true},
                      WakeCase{"Moved", Arrival::Moved, false},
                      WakeCase{"MovedTrigger", Arrival::Moved, true},
                      WakeCase{"Resized", Arrival::Resized, false},
                      WakeCase{"ResizedTrigger", Arrival::Resized, true},
                      WakeCase{"StaticBodyMoved", Arrival::StaticBodyMoved, false},
                      WakeCase{"StaticBodyMovedTrigger", Arrival::StaticBodyMoved, true},
                      WakeCase{"KinematicTeleported", Arrival::KinematicTeleported, false},
                      WakeCase{"KinematicTeleportedTrigger", Arrival::KinematicTeleported, true},
                      WakeCase{"DynamicTeleported", Arrival::DynamicTeleported, false},
                      WakeCase{"DynamicTeleportedTrigger", Arrival::DynamicTeleported, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WakeTest, HazardBodySwitchedBackOnWhereItSleptIsHeard) {
    // A blinking trap: its body falls asleep in place, goes off, the crate comes
    // to rest under it, and it comes back on without having moved.
    for (RigidbodyType2D type : {RigidbodyType2D::Kinematic, RigidbodyType2D::Static}) {
        for (bool bySimulated : {false, true}) {
            SCOPED_TRACE(type == RigidbodyType2D::Kinematic ? "kinematic" : "static");
            SCOPED_TRACE(bySimulated ? "simulated" : "object active");
            GameObject* ground = Box("Ground", {0.0f, 0.0f}, {10.0f, 1.0f});
            GameObject* trap = Hazard({0.6f, 1.0f}, {0.5f, 0.5f}, true);
            Rigidbody2D* trapBody = Body(trap, type);
            auto switchTrap = [&](bool on) {
                if (bySimulated)
                    trapBody->simulated = on;
                else
                    trap->SetActive(on);
            };
            Frames(kRestFrames);
            switchTrap(false);
            GameObject* crate = Box("Crate", {0.0f, 1.0f}, {1.0f, 1.0f});
            Body(crate);
            ContactRecorder* onCrate = Recorder(crate);
            Frames(kRestFrames);
            ASSERT_EQ(FromHazard(*onCrate, "TriggerEnter"), 0);

            switchTrap(true);
            Frames(2);
            EXPECT_EQ(FromHazard(*onCrate, "TriggerEnter"), 1);
            for (GameObject* go : {crate, trap, ground}) DestroyImmediate(go);
        }
    }
}

TEST_F(WakeTest, SleepingCrateFallsWhenItsSupportIsMovedAway) {
    for (bool staticBody : {false, true}) {
        SCOPED_TRACE(staticBody ? "static Rigidbody2D" : "collider without a body");
        GameObject* ledge = Box("Ledge", {0.0f, 0.0f}, {4.0f, 1.0f});
        if (staticBody) Body(ledge, RigidbodyType2D::Static);
        GameObject* crate = Box("Crate", {0.0f, 1.0f}, {1.0f, 1.0f});
        Body(crate);
        Frames(kRestFrames);
        ASSERT_NEAR(Pos(crate).y, 1.0f, 0.02f);

        ledge->transform().SetPosition({10.0f, 0.0f, 0.0f});
        Frames(30);
        EXPECT_LT(Pos(crate).y, 0.0f) << "nothing holds it up any more";
        DestroyImmediate(crate);
        DestroyImmediate(ledge);
    }
}

TEST_F(WakeTest, HazardSweepingAcrossASleepingCrateEntersStaysAndExits) {
    // A static blade sweeping across the crate: Enter once, Stay while over it, Exit after.
    GameObject* crate = RestingCrate();
    ContactRecorder* onCrate = Recorder(crate);
    GameObject* blade = Hazard({-3.0f, 1.0f}, {0.3f, 0.3f}, true);
    Frames(kRestFrames);
    for (int i = 0; i < 60; ++i) {
        blade->transform().Translate({0.1f, 0.0f, 0.0f});
        Frames(1);
    }
    EXPECT_EQ(FromHazard(*onCrate, "TriggerEnter"), 1);
    EXPECT_EQ(FromHazard(*onCrate, "TriggerExit"), 1);
    // Widths 1 and 0.3 overlap over 1.3 of travel: about 13 steps inside.
    EXPECT_NEAR(static_cast<float>(FromHazard(*onCrate, "TriggerStay")), 12.0f, 1.5f);
    EXPECT_NEAR(Pos(crate).y, 1.0f, 0.02f) << "a trigger does not push";
}

} // namespace
