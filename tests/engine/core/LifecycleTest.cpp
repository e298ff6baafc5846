/*
 * Checks when the engine calls a component's callbacks, and in what order, as objects are created,
 * activated, moved, disabled and destroyed. Test components append a line to the vector behind
 * gCalls, which the fixture points at its own member; a test then runs a number of frames and
 * compares that record with the expected sequence. gCalls has to be set before a recording
 * component wakes and stay set until the engine is torn down, because teardown still makes calls.
 * Hooks on the components let a test act from inside a frame, where creation and destruction
 * behave differently than between frames.
 */
#include "support/EngineFixture.hpp"

#include "engine/core/Find.hpp"
#include "engine/core/Time.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The recording components write through this without a null check, so they may run only while a
// LifecycleTest exists.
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
        // Noted before the hook runs, so the entry is there even if the hook throws.
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::function<void()> onUpdate;

private:
    // The frame number is read at the moment of the call, so a callback made between frames
    // carries the number of the frame about to run.
    void Note(const char* what) { gCalls->push_back(name_ + "." + what + "@" + std::to_string(Time::frameCount())); }
    std::string name_;
};

class LifecycleTest : public EngineFixture {
protected:
    LifecycleTest() { gCalls = &calls; }
    ~LifecycleTest() override {
        // calls is a member of this class and is destroyed before the base fixture's members, so
        // the engine must go first, while the vector can still take the last entries.
        engine.reset(); // its teardown still calls OnDisable and OnDestroy
        gCalls = nullptr;
    }
    std::vector<std::string> calls;
};

TEST_F(LifecycleTest, RunsCallbacksInFrameOrder) {
    GameObject::Create("a")->AddComponent<Recorder>("a");
    Frames(2);
    // The second frame repeats just the per-frame callbacks: Awake, OnEnable and Start come once,
    // and Start precedes the first FixedUpdate.
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake@0", "a.OnEnable@0", "a.Start@0", "a.FixedUpdate@0",
                                               "a.Update@0", "a.LateUpdate@0", "a.FixedUpdate@1", "a.Update@1",
                                               "a.LateUpdate@1"}));
}

TEST_F(LifecycleTest, ObjectCreatedMidFrameStartsNextFrameInCreationOrder) {
    auto* spawner = GameObject::Create("spawner")->AddComponent<Recorder>("s");
    int spawned = 0;
    spawner->onUpdate = [&] {
        // The counter lets the first Update through and turns the later ones away; without it two
        // more objects would appear in frame 1.
        if (spawned++ > 0) return;
        GameObject::Create("b")->AddComponent<Recorder>("b");
        GameObject::Create("c")->AddComponent<Recorder>("c");
    };
    Frames(2);
    // An entry that was never recorded gives calls.size(), later than any real index, so the left
    // side of each EXPECT_LT must really have been recorded.
    auto at = [&](const std::string& s) { return std::find(calls.begin(), calls.end(), s) - calls.begin(); };
    // Woken at once, started (and first updated) on the next frame.
    EXPECT_LT(at("b.Awake@0"), at("s.LateUpdate@0"));
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "b.Update@0"), 0);
    EXPECT_LT(at("b.Start@1"), at("c.Start@1"));
    // Objects waiting to start do so before the frame's first FixedUpdate, even that of the older
    // spawner.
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
        // Frame 0 passes untouched, so the victim has already started when it is destroyed in
        // frame 1.
        if (Time::frameCount() != 1) return;
        Destroy(ref.Get());
        EXPECT_TRUE(ref) << "still there until the frame ends";
    };
    Frames(1);
    calls.clear();
    Frames(1);
    EXPECT_FALSE(ref);
    // LateUpdate follows the Update that asked for the destruction, so a queued object still
    // finishes its frame.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "v.LateUpdate@1"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "v.OnDestroy@1"), calls.end());
    // The child was not named in the Destroy call; it goes with its parent.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "vc.OnDestroy@1"), calls.end());
    // true includes inactive objects, so the null result cannot be explained by the victim merely
    // being switched off.
    EXPECT_EQ(FindObjectByName("victim", true), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsTime) {
    Ref<GameObject> ref(GameObject::Create("temp"));
    Frames(1);
    // At 1/60 s a frame the deadline is 1/60 + 30/60 = 31/60. The next 30 frames are 1 to 30 and
    // end short of it; frame 31 reaches it.
    Destroy(ref.Get(), 0.5f); // from frame 1's time
    Frames(30);
    EXPECT_TRUE(ref);
    Frames(1);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InactiveObjectWakesWhenFirstActivated) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    // Created below an inactive parent, so AddComponent does not wake it and the record stays
    // empty through a whole frame.
    GameObject::Create("kid", parent)->AddComponent<Recorder>("kid");
    Frames(1);
    EXPECT_TRUE(calls.empty());
    parent->SetActive(true);
    // SetActive wakes the component before it returns. One frame has run, so the number is already
    // 1, while Start waits for that frame to begin.
    EXPECT_EQ(calls, (std::vector<std::string>{"kid.Awake@1", "kid.OnEnable@1"}));
    Frames(1);
    EXPECT_EQ(calls[2], "kid.Start@1");
    parent->SetActive(false);
    // Frame 1 has ended by now, hence 2: disabling is also reported at once rather than in the
    // next frame.
    EXPECT_EQ(calls.back(), "kid.OnDisable@2");
}

TEST_F(LifecycleTest, ConstructionScopeDefersWaking) {
    Recorder* r = nullptr;
    {
        // While the scope lives, new components are attached but not woken; the closing brace
        // wakes them, which lets code finish setting up objects before Awake runs.
        ConstructionScope scope;
        r = GameObject::Create("x")->AddComponent<Recorder>("x");
        EXPECT_TRUE(calls.empty());
    }
    EXPECT_EQ(calls, (std::vector<std::string>{"x.Awake@0", "x.OnEnable@0"}));
    EXPECT_NE(r, nullptr);
}

TEST_F(LifecycleTest, ExceptionInCallbackIsLoggedAndFrameGoesOn) {
    auto* bad = GameObject::Create("bad")->AddComponent<Recorder>("bad");
    // bad is created first, so its Update throws before good's is due; good.Update@0 shows that
    // the loop carried on with the next component.
    bad->onUpdate = [] { throw std::runtime_error("boom"); };
    GameObject::Create("good")->AddComponent<Recorder>("good");
    Frames(1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "good.Update@0"), calls.end());
}

// Per-frame callbacks of classes that override only some of them; the frame
// loop keeps a list per callback, so each must reach exactly its classes, in
// creation order.
class OnlyUpdate : public Component {
public:
    explicit OnlyUpdate(std::string name) : name_(std::move(name)) {}
    void Update() override { gCalls->push_back(name_ + ".Update"); }

protected:
    std::string name_;
};
class OnlyLateUpdate : public Component {
public:
    explicit OnlyLateUpdate(std::string name) : name_(std::move(name)) {}
    void LateUpdate() override { gCalls->push_back(name_ + ".LateUpdate"); }

private:
    std::string name_;
};
// Has to be listed for Update although the override sits in OnlyUpdate, so it is not enough to
// look at what the class itself declares.
class UpdateAndLateUpdate : public OnlyUpdate { // Update inherited from its base
public:
    using OnlyUpdate::OnlyUpdate;
    void LateUpdate() override { gCalls->push_back(name_ + ".LateUpdate"); }
};
class PrivateFixedUpdate : public Component {
private:
    // Being private does not stop a virtual call made through the base, so the frame loop has to
    // find this override too.
    void FixedUpdate() override { gCalls->push_back("private.FixedUpdate"); }
};

TEST_F(LifecycleTest, EachPerFrameCallbackReachesTheClassesThatHaveItInCreationOrder) {
    GameObject::Create("a")->AddComponent<OnlyLateUpdate>("a");
    auto* b = GameObject::Create("b")->AddComponent<OnlyUpdate>("b");
    auto* c = GameObject::Create("c")->AddComponent<UpdateAndLateUpdate>("c");
    GameObject::Create("d")->AddComponent<PrivateFixedUpdate>();
    // Attached as a plain Component (the content loader's path): its type is not known there.
    GameObject::Create("e")->AddComponent(std::unique_ptr<Component>(std::make_unique<Recorder>("e")));
    GameObject::Create("f")->AddComponent<OnlyUpdate>("f");
    Frames(1);
    // The calls are grouped by callback, not by object: FixedUpdate for d and e, then Update for
    // b, c, e and f, then LateUpdate for a, c and e.
    EXPECT_EQ(calls, (std::vector<std::string>{"e.Awake@0", "e.OnEnable@0", "e.Start@0", "private.FixedUpdate",
                                               "e.FixedUpdate@0", "b.Update", "c.Update", "e.Update@0", "f.Update",
                                               "a.LateUpdate", "c.LateUpdate", "e.LateUpdate@0"}));

    Destroy(b->gameObject());
    // Disabling c must take it out of both of its lists, Update and LateUpdate, while the object
    // itself stays active.
    c->SetEnabled(false);
    Frames(1); // b is freed at its end
    calls.clear();
    Frames(1);
    // Frames 0 and 1 have run, so this is frame 2. b is freed and c disabled; the others keep
    // their relative order.
    EXPECT_EQ(calls, (std::vector<std::string>{"private.FixedUpdate", "e.FixedUpdate@2", "e.Update@2", "f.Update",
                                               "a.LateUpdate", "e.LateUpdate@2"}));
}

// activeInHierarchy is kept rather than walked: every way an object's place
// or state changes must bring it, and everything below it, up to date.
TEST_F(LifecycleTest, ActiveInHierarchyFollowsEveryChange) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root);
    GameObject* leaf = GameObject::Create("leaf", mid);
    GameObject* other = GameObject::Create("other");
    auto state = [&] {
        std::string s;
        // One digit per object in a fixed order: "1001" means root and other are active, mid and
        // leaf are not.
        for (GameObject* o : {root, mid, leaf, other}) s += o->activeInHierarchy() ? '1' : '0';
        return s;
    };
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* expected; // root mid leaf other
    };
    GameObject* late = nullptr;
    // The steps share the same four objects and each starts from the state the last one left, so
    // their order matters and a new step belongs at the end.
    const Step steps[] = {
        {"all on", [] {}, "1111"},
        {"root off", [&] { root->SetActive(false); }, "0001"},
        {"a child made under an inactive parent", [&] { late = GameObject::Create("late", leaf); }, "0001"},
        {"mid off under the inactive root", [&] { mid->SetActive(false); }, "0001"},
        {"root on, mid stays off", [&] { root->SetActive(true); }, "1001"},
        {"leaf moved out to the scene", [&] { leaf->SetParent(nullptr); }, "1011"},
        {"leaf moved under off mid", [&] { leaf->SetParent(mid); }, "1001"},
        {"other off, mid moved under it, then mid on", [&] {
             // mid's own flag goes on while its new parent is off, so mid and leaf stay 0 and only
             // root shows 1. Switching other on in the next step then brings back all three.
             other->SetActive(false);
             mid->SetParent(other);
             mid->SetActive(true);
         }, "1000"},
        {"other on", [&] { other->SetActive(true); }, "1111"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(state(), step.expected) << step.what;
        if (late) {
            // late sits under leaf and its own flag is never switched off, so it must match leaf
            // after each step, one level below what the digits show.
            EXPECT_EQ(late->activeInHierarchy(), leaf->activeInHierarchy()) << step.what;
        }
    }
}

TEST_F(LifecycleTest, DisableCallbacksSeeTheirObjectsAlreadyOff) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", parent);
    auto* watcher = child->AddComponent<Recorder>("child");
    std::string seen;
    struct Probe : public Component {
        std::function<void()> onDisable;
        void OnDisable() override { onDisable(); }
    };
    auto* probe = child->AddComponent<Probe>();
    probe->onDisable = [&] {
        // The digits are parent, child and the watcher component. "000" means the whole branch was
        // marked inactive before the first callback ran, so a callback never sees a half-updated
        // hierarchy.
        seen = std::string(parent->activeInHierarchy() ? "1" : "0") + (child->activeInHierarchy() ? "1" : "0") +
               (watcher->isActiveAndEnabled() ? "1" : "0");
    };
    parent->SetActive(false);
    EXPECT_EQ(seen, "000");
}

} // namespace
