#pragma once
// Small component, record and asset types that the content fixtures in
// content/test/ use. Registered in ContentTestTypes.cpp.

#include "engine/content/ActionBinding.hpp"
#include "engine/content/ContentAccess.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Vector.hpp"
#include "engine/util/Curve.hpp"
#include "engine/util/Gradient.hpp"

#include <memory>
#include <string>
#include <vector>

namespace contenttest {

/// A text file standing in for a sprite: the asset type "TestTexture" (.txt).
struct TestTexture {
    std::string text;
};

/// An asset record, as a skin's sprites are.
struct TestSkin {
    int Id = 0;
    std::shared_ptr<const TestTexture> idle;
    std::shared_ptr<const TestTexture> jump;
};

/// Another record type, kept in the same folder as the skins.
struct TestTrail {
    int Id = 0;
    bool isUsingParticles = false;
};

enum class TestMode { Walk, Leap, Swim };

/// An inline record with a reference inside it.
struct TestRule {
    float weight = 1.0f;
    engine::Ref<engine::GameObject> where;
};

struct TestCamera : engine::Component {
    DAYLILY_REGISTERED_TYPE_NAME
    float size = 5.0f;
};

struct TestMover : engine::Component {
    DAYLILY_REGISTERED_TYPE_NAME
    float speed = 1.5f;
    engine::Ref<engine::GameObject> target;
    std::vector<engine::Vec2> path;
    bool targetSetAtAwake = false;
    void Awake() override { targetSetAtAwake = static_cast<bool>(target); }
};

/// A mover with a second field, registered with its base's fields.
struct TestFastMover : TestMover {
    float boost = 2.0f;
};

struct TestSegment : engine::Component {
    DAYLILY_REGISTERED_TYPE_NAME
    engine::Ref<engine::GameObject> endPoint;
    engine::Ref<engine::GameObject> self;
    engine::Ref<TestMover> mover;
    std::vector<engine::TemplateRef> collection;
};

class TestPlayer : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME
    float maxForce = 500.0f;
    int maxJumps = 1;
    bool hasPrediction = false;
    double weight = 1.25;
    engine::Color lineColor = engine::Color::Red();
    engine::Curve jumpCurve;
    engine::Gradient lineColorGradient;
    engine::Vec3 offset;
    engine::Vec2 aim;
    TestMode mode = TestMode::Walk;
    TestMode numberedMode = TestMode::Walk;
    std::vector<bool> flags;
    std::vector<int> counts;
    engine::Ref<TestCamera> staticGameCamera;
    engine::Ref<engine::GameObject> deathChamber;
    std::shared_ptr<const TestSkin> playerGetSkin;
    std::vector<std::shared_ptr<const TestSkin>> rdskin;
    std::shared_ptr<const TestTexture> cancelJumpSprite;
    TestRule rule;
    std::vector<TestRule> rules;
    engine::TemplateRef ghost;
    std::vector<engine::ActionBinding> onClick;

    int restarts = 0;
    int lastAdded = 0;
    std::string lastSaid;
    void Restart() { ++restarts; }
    void Add(int n) { lastAdded += n; }
    void Say(const std::string& text) { lastSaid = text; }

    const std::string& IgnoreTag() const { return ignoreTag; }

private:
    DAYLILY_CONTENT_ACCESS
    std::string ignoreTag = "IgnoreElement";
};

} // namespace contenttest
