/*
 * Checks loading and reloading of scenes, lookups by name, path, tag and type, world transforms
 * across reparenting, and copies made from a template. The fixture registers a scene "Main" whose
 * builder creates a manager object that survives loads and a level that is rebuilt, and counts its
 * runs. Tests load that scene or create objects directly, then look at what survived. Loads and
 * destruction behave differently inside a frame and between frames, so where a test calls Frames
 * is part of what it checks.
 */
#include "support/EngineFixture.hpp"

#include "engine/core/Find.hpp"
#include "engine/core/Template.hpp"

#include <cmath>

using namespace engine;

namespace {

// The process-lifetime pattern: the first copy keeps itself across loads,
// a later copy removes itself when it is created.
class Keeper : public Component {
public:
    // Shared by the tests in the process; OnDestroy clears it when the engine is torn down, so the
    // next test starts without a stale pointer.
    static Keeper* Instance;
    void Awake() override {
        if (Instance && Instance != this) {
            Destroy(gameObject());
            // Destroy does not end the function; without this return the later copy would replace
            // Instance and keep itself as well.
            return;
        }
        Instance = this;
        DontDestroyOnLoad(gameObject());
    }
    void OnDestroy() override {
        // The surplus copy also gets OnDestroy; without this check it would clear the pointer to
        // the Keeper that stays.
        if (Instance == this) Instance = nullptr;
    }
    int counter = 0;
};
Keeper* Keeper::Instance = nullptr;

class Marker : public Component {};

class SceneTest : public EngineFixture {
protected:
    SceneTest() {
        // Runs again for each load, so a reload creates a second Manager and relies on Keeper to
        // remove it.
        engine->RegisterScene("Main", [this](Scene&) {
            ++builds;
            GameObject::Create("Manager")->AddComponent<Keeper>();
            GameObject* level = GameObject::Create("Level");
            GameObject::Create("Platform", level)->SetTag("Score");
        });
    }
    int builds = 0;
};

TEST_F(SceneTest, ReloadKeepsProcessLifetimeObjectAndRemovesLaterCopy) {
    engine->LoadScene("Main");
    Keeper* first = Keeper::Instance;
    ASSERT_NE(first, nullptr);
    first->counter = 42;
    // Held by Ref and not by pointer, so that it can be tested after the object is freed.
    Ref<GameObject> oldLevel(FindObjectByName("Level"));
    Frames(1);
    engine->ReloadScene(); // between frames: now
    Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(Keeper::Instance, first);
    // The value was set before the reload, so it tells the original object from a fresh one, whose
    // counter would be 0.
    EXPECT_EQ(Keeper::Instance->counter, 42);
    EXPECT_EQ(FindObjectsOfType<Keeper>(true).size(), 1u);
    EXPECT_FALSE(oldLevel) << "scene objects are rebuilt";
    EXPECT_NE(FindObjectByName("Level"), nullptr);
}

TEST_F(SceneTest, LoadedListenerRunsAfterEveryLoadOnceTheSceneIsAwake) {
    std::vector<int> counters;
    engine->AddSceneLoadedListener([&](Scene& scene) {
        EXPECT_EQ(scene.name(), "Main");
        ASSERT_NE(Keeper::Instance, nullptr) << "components are awake";
        counters.push_back(++Keeper::Instance->counter);
    });
    engine->LoadScene("Main");
    Frames(1);
    engine->ReloadScene();
    // The same Keeper counts both loads. No frame runs after the reload, so the listener was
    // called before ReloadScene returned.
    EXPECT_EQ(counters, (std::vector<int>{1, 2}));
}

TEST_F(SceneTest, LoadRequestedDuringFrameHappensAtItsEnd) {
    engine->LoadScene("Main");
    struct Reloader : Component {
        void Update() override { Engine::Instance().ReloadScene(); }
    };
    // Sits on an object of the scene being replaced: a reload on the spot would free the component
    // during its own Update. The rebuilt Level has no Reloader, so there is one reload.
    FindObjectByName("Level")->AddComponent<Reloader>();
    Ref<GameObject> level(FindObjectByName("Level"));
    Frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(level);
}

TEST_F(SceneTest, FindsByPathTagTypeAndName) {
    engine->LoadScene("Main");
    GameObject* level = FindObjectByName("Level");
    GameObject* data = GameObject::Create("Data-container", level);
    GameObject* user = GameObject::Create("User_username", data);
    user->AddComponent<Marker>();
    EXPECT_EQ(level->FindChild("Data-container/User_username"), user);
    EXPECT_EQ(level->FindChild("Data-container/Nobody"), nullptr);
    // Here the path starts at a root object, whereas FindChild above takes one relative to the
    // object it is called on.
    EXPECT_EQ(FindObjectByName("Level/Data-container/User_username"), user);
    EXPECT_EQ(FindWithTag("Score")->name(), "Platform");
    EXPECT_EQ(FindObjectOfType<Marker>(), user->GetComponent<Marker>());
    data->SetActive(false);
    // The user's own flag is still on; its parent being off is enough to hide the Marker from a
    // lookup that leaves out inactive objects.
    EXPECT_EQ(FindObjectOfType<Marker>(), nullptr);
    EXPECT_NE(FindObjectOfType<Marker>(true), nullptr);
    EXPECT_EQ(level->FindChild("Data-container/User_username"), user) << "path lookup sees inactive children";
    ASSERT_EQ(level->childCount(), 2);
    EXPECT_EQ(level->GetChild(0)->name(), "Platform");
    EXPECT_EQ(level->GetChild(1)->name(), "Data-container");
}

TEST_F(SceneTest, ReparentKeepsWorldTransform) {
    GameObject* platform = GameObject::Create("platform");
    platform->transform().SetPosition({10, 2, 0});
    platform->transform().SetLocalRotation(90);
    platform->transform().SetLocalScale({2, 2, 1});
    GameObject* frog = GameObject::Create("frog");
    frog->transform().SetPosition({11, 3, 0});
    // The frog is (1, 1) away from a platform scaled by 2 and turned by 90. To stay in place it
    // needs a local offset half as long, a local scale of 0.5 and a rotation that cancels the
    // platform's.
    frog->SetParent(platform);
    Vec3 p = frog->transform().position();
    EXPECT_NEAR(p.x, 11, 1e-4);
    EXPECT_NEAR(p.y, 3, 1e-4);
    EXPECT_NEAR(frog->transform().lossyScale().x, 1, 1e-5);
    platform->transform().Translate({5, 0, 0});
    // 11 + 5: the offset is turned and scaled back to what it was, so the move arrives unchanged
    // in world space.
    EXPECT_NEAR(frog->transform().position().x, 16, 1e-4) << "carried by its parent";
    frog->SetParent(nullptr);
    EXPECT_NEAR(frog->transform().position().x, 16, 1e-4);
    EXPECT_NEAR(frog->transform().rotation(), 0, 1e-4);
    // A round trip through the platform's space has to undo its position, rotation and scale
    // together.
    Vec3 local = platform->transform().InverseTransformPoint({12, 4, 0});
    Vec3 back = platform->transform().TransformPoint(local);
    EXPECT_NEAR(back.x, 12, 1e-4);
    EXPECT_NEAR(back.y, 4, 1e-4);
}

TEST_F(SceneTest, TemplateCopiesAreNamedCloneAndPlaced) {
    // The builder is given the parent, must create its objects under it and returns the root of
    // the copy.
    Template segment("Segment_A", [](GameObject* parent) {
        GameObject* root = GameObject::Create("Segment_A", parent);
        GameObject::Create("ENDPOINT", root)->transform().SetLocalPosition({4, 0, 0});
        root->AddComponent<Marker>();
        return root;
    });
    GameObject* level = GameObject::Create("Level");
    GameObject* copy = Instantiate(segment, Vec3{3, 1, 0}, 0.0f, level);
    EXPECT_EQ(copy->name(), "Segment_A(Clone)");
    EXPECT_EQ(copy->parent(), level);
    // The copy is placed at x = 3 with no rotation, under a Level at the origin, and ENDPOINT lies
    // 4 further along: 7.
    EXPECT_NEAR(copy->FindChild("ENDPOINT")->transform().position().x, 7, 1e-5);
    EXPECT_NE(copy->GetComponent<Marker>(), nullptr);
}

} // namespace

namespace {

// A copy that removes itself while it wakes, during a load between frames:
// it is not freed under its own Awake, and is gone after the next frame.
class SelfRemover : public Component {
public:
    void Awake() override {
        Destroy(gameObject());
        stillHere = gameObject()->name() == "Copy"; // reads its own object after the request
    }
    bool stillHere = false;
};

TEST_F(SceneTest, ObjectDestroyedInItsAwakeBetweenFramesIsFreedAtTheEndOfTheNextFrame) {
    Ref<SelfRemover> remover;
    engine->RegisterScene("Copies", [&](Scene&) {
        remover = GameObject::Create("Copy")->AddComponent<SelfRemover>();
    });
    engine->LoadScene("Copies");
    ASSERT_TRUE(remover);
    // The Ref still holds although the object is queued, whereas the lookup below already leaves
    // it out, inactive objects included.
    EXPECT_TRUE(remover->stillHere);
    EXPECT_EQ(FindObjectByName("Copy", true), nullptr) << "lookups skip it at once";
    Frames(1);
    EXPECT_FALSE(remover);
}

} // namespace
