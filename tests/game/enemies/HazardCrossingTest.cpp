// Every hazard segment can be crossed by the frog as the main scene tunes it
// (mass, damping, collider, strongest and weakest launch), waiting for the
// hazard where a player would: each jump is a launch the drag can give,
// planned on the physics' own integration and flown in the real physics with
// the real controller, which dies on any "Death" contact. The course is a
// stone before the segment, the segment, and a lily pad where the next one
// would begin. A frog that stays on the chomper's pad is bitten, and one that
// sits in a beetle's way is walked into.

#include "support/EngineFixture.hpp"

#include "engine/content/Assets.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/SplinePath.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/UISystem.hpp"
#include "engine/util/Curve.hpp"
#include "engine/util/Json.hpp"
#include "engine/util/Mathf.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/enemies/ChomperScript.hpp"
#include "game/enemies/DispenserBehavior.hpp"
#include "game/enemies/EnemySplineFollower.hpp"
#include "game/enemies/FishTrigger.hpp"
#include "game/enemies/FollowSpline.hpp"
#include "game/player/PlayerMovement.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

const std::filesystem::path kSource(DAYLILY_SOURCE_DIR);

/// The frog's physics and launch as the main scene sets them.
struct FrogTuning {
    float mass = 1.0f, damping = 0.0f, gravityScale = 1.0f;
    Vec2 size{0.8f, 0.9f}, offset;
    float maxForce = 0.0f, dragThreshold = 0.5f;
    float maxDrag = 2.0f; // the device setting's default
    engine::Curve curve;
};

std::optional<FrogTuning> ReadTuning(std::string& error) {
    std::ifstream in(kSource / "content/scenes/Main.scene.json");
    if (!in) {
        error = "content/scenes/Main.scene.json cannot be read";
        return std::nullopt;
    }
    std::stringstream text;
    text << in.rdbuf();
    engine::JsonValue scene = engine::ParseJson(text.str());
    for (const auto& object : scene["objects"]) {
        if (object.value("name", "") != "Player") continue;
        FrogTuning t;
        for (const auto& c : object["components"]) {
            const std::string type = c.value("type", "");
            if (type == "Rigidbody2D") {
                t.mass = c.value("mass", t.mass);
                t.damping = c.value("linearDamping", t.damping);
                t.gravityScale = c.value("gravityScale", t.gravityScale);
            } else if (type == "BoxCollider2D") {
                if (c.contains("size")) t.size = {c["size"][0].get<float>(), c["size"][1].get<float>()};
                if (c.contains("offset")) t.offset = {c["offset"][0].get<float>(), c["offset"][1].get<float>()};
            } else if (type == "PlayerMovement") {
                t.maxForce = c.value("maxForce", 500.0f);
                t.dragThreshold = c.value("dragThreshold", t.dragThreshold);
                if (c.contains("jumpCurve")) engine::ReadJsonValue(c["jumpCurve"], t.curve);
            }
        }
        return t;
    }
    error = "the main scene has no \"Player\"";
    return std::nullopt;
}

/// A jump to plan: where to land (an object with a solid box on top), when
/// to go, and how the target moves meanwhile.
struct Jump {
    Jump(std::function<GameObject*()> target_, float dx_ = 0.0f, std::function<bool()> ready_ = {},
         Vec2 targetVelocity_ = {})
        : target(std::move(target_)), dx(dx_), ready(std::move(ready_)), targetVelocity(targetVelocity_) {
        if (!ready) ready = [] { return true; };
    }
    std::function<GameObject*()> target;
    float dx;                     // landing point right of the target's centre
    std::function<bool()> ready;  // the moment to go
    Vec2 targetVelocity;          // a moving target's drift, for aiming
};

class HazardCrossingTest : public EngineFixture {
protected:
    HazardCrossingTest() {
        engine::PlayerPrefs::DeleteAll();
        engine::Assets::SetRoots(kSource / "assets", kSource / "content");
        physics = engine->AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine->AddSystem(std::make_unique<engine::InputSystem>());
        engine->AddSystem(std::make_unique<engine::UISystem>());
        engine->AddSystem(std::make_unique<engine::TweenSystem>());
        std::string error;
        if (auto t = ReadTuning(error)) tuning = *t;
        else ADD_FAILURE() << error;
    }
    ~HazardCrossingTest() override {
        engine::Assets::ClearCache();
        engine::PlayerPrefs::DeleteAll();
    }

    /// Builds the course around `segment` and a frog resting on the stone before it.
    void Course(const std::string& segment) {
        course = GameObject::Create("Course");
        engine::TemplateRef stone = engine::Assets::Load<engine::Template>("templates/segments/pieces/Stone");
        engine::TemplateRef pad = engine::Assets::Load<engine::Template>("templates/segments/pieces/LilypadSmall");
        engine::TemplateRef piece = engine::Assets::Load<engine::Template>("templates/hazards/" + segment);
        ASSERT_TRUE(stone && pad && piece);
        engine::Instantiate(*stone, Vec3(-1.5f, 0, 0), 0.0f, course)->SetName("Start");
        seg = engine::Instantiate(*piece, Vec3(0, 0, 0), 0.0f, course);
        const float end = seg->FindChild("ENDPOINT")->transform().position().x;
        engine::Instantiate(*pad, Vec3(end + 2.0f, 0, 0), 0.0f, course)->SetName("Next");

        auto* camera = GameObject::Create("StaticCamera")->AddComponent<engine::Camera>();
        camera->transform().SetPosition({0, 0, -10});
        frogObject = GameObject::Create("Frog");
        frogObject->SetTag("Player");
        body = frogObject->AddComponent<engine::Rigidbody2D>();
        body->mass = tuning.mass;
        body->linearDamping = tuning.damping;
        body->gravityScale = tuning.gravityScale;
        auto* box = frogObject->AddComponent<engine::BoxCollider2D>();
        box->size = tuning.size;
        box->offset = tuning.offset;
        frog = frogObject->AddComponent<game::PlayerMovement>();
        frog->maxForce = tuning.maxForce;
        frog->jumpCurve = tuning.curve;
        frog->dragThreshold = tuning.dragThreshold;
        frog->staticGameCamera = camera;
        frog->pSkin = GameObject::Create("Skin", frogObject)->AddComponent<engine::SpriteRenderer>();
        frog->pCostume = GameObject::Create("Costume", frogObject)->AddComponent<engine::SpriteRenderer>();
        frog->deathChamber = GameObject::Create("DeathChamber");
        frog->deathChamber->transform().SetPosition({-100, -100, 0});
        GameObject* start = Named("Start");
        frogObject->transform().SetPosition({-1.5f, Top(start) + FeetBelowCentre() + 0.05f, 0});
        ASSERT_TRUE(Rest()) << "the frog never settled on the start stone";
    }

    GameObject* Named(const std::string& name) const {
        if (GameObject* o = course->FindChild(name)) return o;
        return seg->FindChild(name);
    }
    std::function<GameObject*()> On(const std::string& name) const {
        return [this, name] { return Named(name); };
    }

    float FeetBelowCentre() const { return tuning.size.y * 0.5f - tuning.offset.y; }

    /// The top of the object's first solid box, in the world.
    static float Top(GameObject* o) {
        for (auto* b : o->GetComponents<engine::BoxCollider2D>())
            if (!b->isTrigger)
                return o->transform().position().y + (b->offset.y + b->size.y * 0.5f) * o->transform().lossyScale().y;
        ADD_FAILURE() << o->name() << " has no solid box to stand on";
        return 0.0f;
    }
    static float HalfWidth(GameObject* o) {
        for (auto* b : o->GetComponents<engine::BoxCollider2D>())
            if (!b->isTrigger) return b->size.x * 0.5f * std::abs(o->transform().lossyScale().x);
        return 0.0f;
    }

    /// Runs frames until the frog is at rest; false when it died or never settled.
    bool Rest(int maxFrames = 300) {
        for (int i = 0; i < maxFrames; ++i) {
            Frames(1);
            if (frog->isPlayerDead) return false;
            if (i > 8 && body->velocity().Length() < 0.03f) return true;
        }
        return false;
    }

    /// Where the body's centre comes down through height y, launched at v, by the
    /// step the physics takes (gravity, then damping, then motion); and when.
    std::optional<std::pair<float, float>> Landing(Vec2 p, Vec2 v, float y) const {
        const float dt = 1.0f / 60.0f;
        const Vec2 g = physics->gravity() * tuning.gravityScale;
        for (int i = 1; i < 600; ++i) {
            v += g * dt;
            v *= 1.0f / (1.0f + dt * tuning.damping);
            p += v * dt;
            if (v.y < 0.0f && p.y <= y) return std::make_pair(p.x, i * dt);
        }
        return std::nullopt;
    }

    /// A launch velocity the drag can give that lands on (x, y),
    /// trying middling angles first; with the flight time.
    std::optional<std::pair<Vec2, float>> Plan(Vec2 from, Vec2 to) const {
        const float weakest = tuning.maxForce * tuning.curve.Evaluate(tuning.dragThreshold / tuning.maxDrag) / tuning.mass;
        const float strongest = tuning.maxForce * tuning.curve.Evaluate(1.0f) / tuning.mass;
        for (float degrees : {50.0f, 55.0f, 45.0f, 60.0f, 40.0f, 65.0f, 70.0f}) {
            const float r = degrees * engine::Mathf::Deg2Rad;
            const Vec2 dir{std::cos(r) * (to.x >= from.x ? 1.0f : -1.0f), std::sin(r)};
            auto far = Landing(from, dir * strongest, to.y);
            auto near = Landing(from, dir * weakest, to.y);
            if (!far || std::abs(far->first - from.x) < std::abs(to.x - from.x)) continue;
            if (near && std::abs(near->first - from.x) > std::abs(to.x - from.x)) continue;
            float lo = weakest, hi = strongest;
            for (int i = 0; i < 40; ++i) {
                float mid = 0.5f * (lo + hi);
                auto l = Landing(from, dir * mid, to.y);
                if (l && std::abs(l->first - from.x) >= std::abs(to.x - from.x)) hi = mid;
                else lo = mid;
            }
            auto l = Landing(from, dir * hi, to.y);
            return std::make_pair(dir * hi, l ? l->second : 0.0f);
        }
        return std::nullopt;
    }

    /// Waits for the jump's moment, launches, and checks the frog lands on the target alive.
    void Go(const Jump& jump, const std::string& what) {
        SCOPED_TRACE(what);
        int waited = 0;
        while (!jump.ready() && waited < 1200) {
            Frames(1);
            ++waited;
            ASSERT_FALSE(frog->isPlayerDead) << "died while waiting";
        }
        ASSERT_LT(waited, 1200) << "the moment never came";
        ASSERT_GT(frog->currentJumps, 0) << "no jump left";
        GameObject* target = jump.target();
        ASSERT_TRUE(target);
        const Vec2 from = frogObject->transform().position().XY();
        Vec2 aim{target->transform().position().x + jump.dx, Top(target) + FeetBelowCentre()};
        auto plan = Plan(from, aim);
        for (int i = 0; plan && i < 3 && jump.targetVelocity != Vec2{}; ++i)
            plan = Plan(from, aim + jump.targetVelocity * plan->second);
        ASSERT_TRUE(plan) << "no launch reaches " << engine::ToString(aim) << " from " << engine::ToString(from);
        // What the controller does on a release: the velocity replaced by one impulse.
        body->SetVelocity({});
        body->AddForce(plan->first * tuning.mass, engine::ForceMode2D::Impulse);
        ASSERT_TRUE(Rest()) << (frog->isPlayerDead ? "killed on the way" : "never landed");
        const Vec3 at = frogObject->transform().position();
        EXPECT_LT(std::abs(at.x - target->transform().position().x), HalfWidth(target) + 0.1f)
            << "landed at " << engine::ToString(at) << " beside " << target->name();
        EXPECT_NEAR(at.y - FeetBelowCentre(), Top(target), 0.1f) << "not standing on " << target->name();
    }

    void Cross(const std::vector<Jump>& jumps) {
        for (size_t i = 0; i < jumps.size(); ++i) {
            Go(jumps[i], "jump " + std::to_string(i + 1));
            if (HasFatalFailure() || HasFailure()) return;
        }
        EXPECT_FALSE(frog->isPlayerDead);
        EXPECT_EQ(frogObject->parent(), nullptr);
    }

    std::function<bool()> AfterFrames(int n) {
        auto left = std::make_shared<int>(n);
        return [left] { return --*left <= 0; };
    }

    FrogTuning tuning;
    engine::PhysicsSystem* physics = nullptr;
    GameObject* course = nullptr;
    GameObject* seg = nullptr;
    GameObject* frogObject = nullptr;
    engine::Rigidbody2D* body = nullptr;
    game::PlayerMovement* frog = nullptr;
};

TEST_F(HazardCrossingTest, Chomper) {
    Course("Early_Chomper");
    ASSERT_FALSE(HasFatalFailure());
    Cross({{On("LilypadSmall")}, {On("ChomperPad"), 0.4f}, {On("Stone"), 0.0f, AfterFrames(30)}, {On("Next")}});
}

TEST_F(HazardCrossingTest, AFrogThatStaysOnTheChomperIsBitten) {
    Course("Early_Chomper");
    ASSERT_FALSE(HasFatalFailure());
    Go({On("LilypadSmall")}, "to the lily pad");
    Go({On("ChomperPad"), 0.4f}, "onto the chomper's pad");
    auto* chomper = seg->FindChild("Chomper")->GetComponent<game::ChomperScript>();
    ASSERT_TRUE(chomper->isPlayerOn);
    const int counted = chomper->Buffer();
    for (int i = counted; i < 120 && !frog->isPlayerDead; ++i) Frames(1);
    EXPECT_FALSE(frog->isPlayerDead); // fair warning: nothing bites before the 121st frame
    Frames(3);
    EXPECT_TRUE(frog->isPlayerDead) << "count " << chomper->Buffer() << ", frog at "
                                    << engine::ToString(frogObject->transform().position());
}

TEST_F(HazardCrossingTest, BobbingPads) {
    Course("Early_BobbingPads");
    ASSERT_FALSE(HasFatalFailure());
    Cross({{On("LilypadSmall")}, {On("BobPad1")}, {On("BobPad2")}, {On("Stone")}, {On("Next")}});
}

TEST_F(HazardCrossingTest, Spider) {
    Course("Early_Spider");
    ASSERT_FALSE(HasFatalFailure());
    GameObject* spider = seg->FindChild("Spider/Body");
    // Go while the spider is high up; it is back across the gap 1.4 s after it leaves.
    Cross({{On("Log")}, {On("Stone"), 0.0f, [spider] { return spider->transform().position().y > 5.8f; }},
           {On("Next")}});
}

TEST_F(HazardCrossingTest, BeetleBridge) {
    Course("Early_Beetle");
    ASSERT_FALSE(HasFatalFailure());
    GameObject* beetle = seg->FindChild("Beetle");
    auto* patrol = seg->FindChild("Patrol")->GetComponent<game::EnemySplineFollower>();
    auto beetleX = [beetle] { return beetle->transform().position().x; };
    // Onto the bridge while the beetle is at the far end, over it as it comes back, then off.
    Cross({{On("Stone")},
           {On("LogLeft"), -0.6f, [=] { return beetleX() > 8.0f; }},
           {On("LogRight"), 0.5f, [=, this] { return !patrol->MovingForward() && beetleX() < frogObject->transform().position().x + 2.0f; }},
           {On("LilypadSmall")},
           {On("Next")}});
}

TEST_F(HazardCrossingTest, ABeetleWalksIntoAFrogRestingInItsWay) {
    Course("Early_Beetle");
    ASSERT_FALSE(HasFatalFailure());
    GameObject* beetle = seg->FindChild("Beetle");
    Go({On("Stone")}, "to the stone");
    Go({On("LogLeft"), 0.3f, [beetle] { return beetle->transform().position().x > 8.0f; }}, "onto the bridge");
    ASSERT_FALSE(frog->isPlayerDead);
    for (int i = 0; i < 600 && !frog->isPlayerDead; ++i) Frames(1); // the frog sits still, asleep to the physics
    EXPECT_TRUE(frog->isPlayerDead);
}

TEST_F(HazardCrossingTest, Dispenser) {
    Course("Later_Dispenser");
    ASSERT_FALSE(HasFatalFailure());
    auto* dispenser = seg->FindChild("Dispenser")->GetComponent<game::DispenserBehavior>();
    Go({On("Stone")}, "onto the stone under the dispenser");
    EXPECT_TRUE(dispenser->IsActivated()); // landing there set it off
    Cross({{On("LilypadLarge"), 0.0f, [dispenser] { return !dispenser->IsActivated(); }}, {On("Next")}});
}

TEST_F(HazardCrossingTest, Fish) {
    Course("Later_Fish");
    ASSERT_FALSE(HasFatalFailure());
    auto* trigger = seg->FindChild("FishTrigger")->GetComponent<game::FishTrigger>();
    auto* leap = seg->FindChild("Fish")->GetComponent<game::FollowSpline>();
    Go({On("LilypadLarge")}, "onto the pad by the water");
    EXPECT_TRUE(trigger->IsTriggerActive());
    Cross({{On("Stone"), 0.0f, [=] { return trigger->IsDone() && leap->Progress() >= 1.0f; }}, {On("Next")}});
}

TEST_F(HazardCrossingTest, Lift) {
    Course("Later_Lift");
    ASSERT_FALSE(HasFatalFailure());
    GameObject* high = Named("StoneHigh");
    auto riseSpeed = seg->FindChild("Raft0")->GetComponent<game::FollowSpline>()->speed *
                     seg->FindChild("LiftPath")->GetComponent<engine::SplinePath>()->GetLength();
    // The deck that is coming up out of the water, about to pass the stone.
    auto rising = [this] {
        for (int i = 0; i < 3; ++i) {
            GameObject* deck = seg->FindChild("Raft" + std::to_string(i) + "/Deck");
            float y = deck->transform().position().y;
            if (y > -2.2f && y < -1.6f) return deck;
        }
        return static_cast<GameObject*>(nullptr);
    };
    auto chosen = std::make_shared<GameObject*>(nullptr);
    Cross({{On("Stone")},
           {[=] { return *chosen; }, 0.0f, [=] { return (*chosen = rising()) != nullptr; }, {0.0f, riseSpeed}},
           {On("StoneHigh"), 0.0f,
            [=, this] { return frogObject->transform().position().y - FeetBelowCentre() > Top(high) - 0.2f; }},
           {On("Next")}});
}

TEST_F(HazardCrossingTest, BeetleCirclingALog) {
    Course("Later_BeetleLoop");
    ASSERT_FALSE(HasFatalFailure());
    GameObject* beetle = seg->FindChild("Beetle");
    // Onto the log just as the beetle goes round underneath it, and off before it is back on top.
    Cross({{On("LilypadSmall")},
           {On("Log"), 0.3f, [beetle] {
                Vec3 p = beetle->transform().position();
                return p.y < 0.2f && p.x > 5.8f;
            }},
           {On("Next")}});
}

} // namespace
