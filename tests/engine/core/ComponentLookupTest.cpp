// Lookups by type (GetComponent and its kin, and the engine's per-type lists)
// answer as a dynamic_cast over the components would, also for components
// added and freed in the middle of a frame.

#include "support/EngineFixture.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <functional>

using namespace engine;

namespace {

// Between them these classes give lookups three routes to check: the class itself, a base one or
// two levels up (Knob to Round to Shape), and an interface outside the Component tree.
class Shape : public Component {};
class Square : public Shape {};
class Round : public Shape {};
// Not a Component, so a Component pointer reaches it by a run-time cast through the complete
// object; Knob is the class here that has both.
class Clickable {
public:
    virtual ~Clickable() = default;
    virtual int Clicks() const = 0;
};
class Knob : public Round, public Clickable {
public:
    int Clicks() const override { return 3; }
};

/// Runs `step` in its Update, once.
class Step : public Component {
public:
    std::function<void()> step;
    void Update() override {
        // Taking the callable out before the call leaves step null, so later frames do nothing,
        // and the local s keeps the closure alive while it runs.
        if (auto s = std::exchange(step, nullptr)) s();
    }
};

// Counts occurrences of the pointer, so a result of 1 shows both that the component is listed and
// that it is not listed twice.
int Count(const std::vector<Component*>& list, const Component* c) {
    return static_cast<int>(std::count(list.begin(), list.end(), c));
}

class ComponentLookupTest : public EngineFixture {};

TEST_F(ComponentLookupTest, LookupsFindTheClassItsBasesAndItsInterfacesInOrder) {
    GameObject* o = GameObject::Create("o");
    auto* square = o->AddComponent<Square>();
    auto* knob = o->AddComponent<Knob>();
    EXPECT_EQ(o->GetComponent<Shape>(), square); // the first one
    EXPECT_EQ(o->GetComponent<Round>(), knob);
    EXPECT_EQ(o->GetComponent<Knob>(), knob);
    EXPECT_EQ(o->GetComponent<const Square>(), square);
    // static_cast moves the pointer to the Clickable part inside Knob, whose address can differ
    // from the Component part, so the lookup has to return the adjusted pointer.
    ASSERT_EQ(o->GetComponent<Clickable>(), static_cast<Clickable*>(knob)); // a cross cast
    EXPECT_EQ(o->GetComponent<Clickable>()->Clicks(), 3);
    EXPECT_EQ((o->GetComponents<Shape>()), (std::vector<Shape*>{square, knob}));
    EXPECT_EQ(o->GetComponent<Step>(), nullptr);
    // Asked again, from the class' record: the same answers.
    EXPECT_EQ(o->GetComponent<Clickable>(), static_cast<Clickable*>(knob));
    EXPECT_EQ(o->GetComponent<Square>(), square);
    EXPECT_EQ(o->GetComponent<Step>(), nullptr);

    GameObject* child = GameObject::Create("child", o);
    auto* round = child->AddComponent<Round>();
    // child holds just a Round, so the search has to climb to o to meet the Square.
    EXPECT_EQ(child->GetComponentInParent<Square>(), square);
    EXPECT_EQ((o->GetComponentsInChildren<Round>()), (std::vector<Round*>{knob, round}));
    EXPECT_EQ(FindObjectOfType<Round>(), knob);
    EXPECT_EQ(FindObjectsOfType<Clickable>().size(), 1u);
}

TEST_F(ComponentLookupTest, AComponentAddedDuringAFrameIsFoundFromTheNextLookupOn) {
    GameObject* host = GameObject::Create("host");
    auto* step = host->AddComponent<Step>();
    // Asked for before the Round exists, so the check inside the frame covers adding to a list
    // that was already made.
    const std::vector<Component*>& shapes = engine->ComponentsOf<Shape>();
    EXPECT_TRUE(shapes.empty());
    // step is still empty, so this frame merely carries host through its Start; the callable set
    // below runs in the Update of the next one.
    Frames(1);
    Round* added = nullptr;
    bool foundAtOnce = false, listedAtOnce = false;
    step->step = [&] {
        added = host->AddComponent<Round>();
        foundAtOnce = host->GetComponent<Shape>() == added;
        listedAtOnce = Count(engine->ComponentsOf<Shape>(), added) == 1;
    };
    Frames(1);
    EXPECT_TRUE(foundAtOnce);
    EXPECT_TRUE(listedAtOnce);
    EXPECT_EQ(host->GetComponent<Round>(), added);
    EXPECT_EQ(Count(engine->ComponentsOf<Round>(), added), 1); // a list made after it was added
    EXPECT_EQ(Count(engine->ComponentsOf<Square>(), added), 0);
}

TEST_F(ComponentLookupTest, AComponentFreedAtTheEndOfAFrameIsNotFoundAfterIt) {
    GameObject* host = GameObject::Create("host");
    auto* step = host->AddComponent<Step>();
    auto* square = host->AddComponent<Square>();
    GameObject* other = GameObject::Create("other");
    auto* otherSquare = other->AddComponent<Square>();
    EXPECT_EQ(Count(engine->ComponentsOf<Shape>(), square), 1);
    Frames(1);
    bool foundWhileQueued = false;
    step->step = [&] {
        Destroy(square);
        // Destroying the object takes its Square along, so the test covers both a single component
        // and a whole object.
        Destroy(other);
        foundWhileQueued = host->GetComponent<Square>() == square; // freed only at the end of the frame
    };
    Frames(1);
    EXPECT_TRUE(foundWhileQueued);
    EXPECT_EQ(host->GetComponent<Shape>(), nullptr);
    const std::vector<Component*>& shapes = engine->ComponentsOf<Shape>();
    // A freed component may leave a null entry behind, so readers of these lists must skip nulls.
    // An empty list passes as well, since all_of is true for an empty range.
    EXPECT_TRUE(std::all_of(shapes.begin(), shapes.end(), [](Component* c) { return c == nullptr; }));
    EXPECT_EQ(FindObjectOfType<Square>(), nullptr);
    (void)otherSquare;

    // A new one of the same class after the frees: listed, and the only one.
    auto* again = host->AddComponent<Square>();
    EXPECT_EQ(host->GetComponent<Shape>(), again);
    EXPECT_EQ(Count(engine->ComponentsOf<Shape>(), again), 1);
}

TEST_F(ComponentLookupTest, TheListsKeepCreationOrderThroughManyFrees) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 300; ++i) {
        objects.push_back(GameObject::Create("o"));
        if (i % 2) objects.back()->AddComponent<Square>();
        else objects.back()->AddComponent<Round>();
    }
    // The reference is taken before the frees and read after them, so the list has to be updated
    // in place.
    const std::vector<Component*>& shapes = engine->ComponentsOf<Shape>();
    // Indexes 0, 3, ... 297 go, which is 100 of 300, alternately a Round and a Square, leaving the
    // 200 checked below.
    for (int i = 0; i < 300; i += 3) Destroy(objects[static_cast<size_t>(i)]);
    Frames(1); // frees them; the registry and the lists are compacted
    std::vector<Component*> expected;
    // The expected order comes from the registry and a plain dynamic_cast, independent of the
    // per-type list being compared.
    for (Component* c : engine->Components())
        if (c && dynamic_cast<Shape*>(c)) expected.push_back(c);
    std::vector<Component*> live;
    for (Component* c : shapes)
        if (c) live.push_back(c);
    EXPECT_EQ(live, expected);
    EXPECT_EQ(live.size(), 200u);
}

} // namespace
