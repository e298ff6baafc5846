#include "support/EngineFixture.hpp"

#include "engine/core/Find.hpp"
#include "engine/core/Time.hpp"

#include <string>
#include <vector>

using namespace engine;

namespace {

std::vector<std::string>* gCalls = nullptr;

// Records every life-cycle call as "<name>.<call>@<frame>".
class Recorder : public Component {
public:
    explicit Recorder(std::string name) : name_(std::move(name)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void()> onUpdate;

private:
    void Note(const char* what) { gCalls->push_back(name_ + "." + what + "@" + std::to_string(Time::frameCount())); }
    std::string name_;
};

class LifecycleTest : public EngineFixture {
protected:
    LifecycleTest() { gCalls = &calls; }
    ~LifecycleTest() override {
        engine.reset(); // its teardown still calls OnDisable and OnDestroy
        gCalls = nullptr;
    }
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, RunsCallbacksInFrameOrder) {
    GameObject::Create("a")->AddComponent<Recorder>("a");
    Frames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake@0", "a.OnEnable@0", "a.Start@0", "a.FixedUpdate@0",
                                               "a.Update@0", "a.LateUpdate@0", "a.FixedUpdate@1", "a.Update@1",
                                               "a.LateUpdate@1"}));
}

TEST_F(LifecycleTest, ObjectCreatedMidFrameStartsNextFrameInCreationOrder) {
    auto* spawner = GameObject::Create("spawner")->AddComponent<Recorder>("s");
    int spawned = 0;
    spawner->onUpdate = [&] {
        if (spawned++ > 0) return;
        GameObject::Create("b")->AddComponent<Recorder>("b");
        GameObject::Create("c")->AddComponent<Recorder>("c");
    };
    Frames(2);
    auto at = [&](const std::string& s) { return std::find(calls.begin(), calls.end(), s) - calls.begin(); };
    // Woken at once, started (and first updated) on the next frame.
    EXPECT_LT(at("b.Awake@0"), at("s.LateUpdate@0"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.Update@0"), 0);
    EXPECT_LT(at("b.Start@1"), at("c.Start@1"));
    EXPECT_LT(at("c.Start@1"), at("s.FixedUpdate@1"));
    EXPECT_LT(at("b.Update@1"), at("c.Update@1"));
}

TEST_F(LifecycleTest, DestroyFreesAtEndOfFrame) {
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Recorder>("v");
    GameObject::Create("child", victim)->AddComponent<Recorder>("vc");
    Ref<GameObject> ref(victim);
    auto* killer = GameObject::Create("killer")->AddComponent<Recorder>("k");
    killer->onUpdate = [&] {
        if (Time::frameCount() != 1) return;
        Destroy(ref.Get());
        EXPECT_TRUE(ref) << "still there until the frame ends";
    };
    Frames(1);
    calls.clear();
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_NE(std::find(calls.begin(), calls.end(), "v.LateUpdate@1"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "v.OnDestroy@1"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "vc.OnDestroy@1"), calls.end());
    EXPECT_EQ(FindObjectByName("victim", true), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsTime) {
    Ref<GameObject> ref(GameObject::Create("temp"));
    Frames(1);
    Destroy(ref.Get(), 0.5f); // from frame 1's time
    Frames(30);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject::Create("kid", parent)->AddComponent<Recorder>("kid");
    Frames(1);
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"kid.Awake@1", "kid.OnEnable@1"}));
    Frames(1);
    EXPECT_EQ(calls[2], "kid.Start@1");
    parent->SetActive(false);
    EXPECT_EQ(calls.back(), "kid.OnDisable@2");
}

TEST_F(LifecycleTest, ConstructionScopeDefersWaking) {
    Recorder* r = nullptr;
    {
        ConstructionScope scope;
        r = GameObject::Create("x")->AddComponent<Recorder>("x");
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"x.Awake@0", "x.OnEnable@0"}));
    EXPECT_NE(r, nullptr);
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    auto* bad = GameObject::Create("bad")->AddComponent<Recorder>("bad");
    bad->onUpdate = [] { throw std::runtime_error("boom"); };
    GameObject::Create("good")->AddComponent<Recorder>("good");
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "good.Update@0"), calls.end());
}

} // namespace
