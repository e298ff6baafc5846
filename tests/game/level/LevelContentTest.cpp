// The shipped level: the Main scene, its three segment lists and their templates.

#include "engine/content/ContentFixture.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/level/LevelSpawner.hpp"
#include "game/level/SegmentData.hpp"
#include "game/level/SegmentList.hpp"
#include "game/level/VariationSegment.hpp"
#include "game/player/PlayerMovement.hpp"

#include <set>
#include <string>
#include <vector>

using engine::GameObject;

namespace {

// Counts the object itself as well as its descendants at any depth, so a tag on the root is enough
// to give 1.
int CountTagged(const GameObject& o, const char* tag) {
    int n = o.CompareTag(tag) ? 1 : 0;
    for (int i = 0; i < o.childCount(); ++i) n += CountTagged(*o.GetChild(i), tag);
    return n;
}

// Registers input, physics and tweening before a test loads anything, so the scene's objects find
// these systems when they wake.
class LevelContentTest : public ContentFixture {
protected:
    LevelContentTest() {
        engine->AddSystem(std::make_unique<engine::InputSystem>());
        engine->AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine->AddSystem(std::make_unique<engine::TweenSystem>());
    }

    static std::shared_ptr<const game::SegmentList> LoadList(const std::string& path) {
        return engine::Assets::Load<game::SegmentList>(path);
    }

    // Loads Main and starts the level from `seed` as the game does at start-up.
    game::LevelSpawner* StartMain(int32_t seed) {
        // Scenes are loaded by name, so the content directory has to be registered first.
        engine::RegisterContentScenes(ContentDir());
        engine->LoadScene("Main");
        game::LevelSpawner* spawner = game::LevelSpawner::Instance();
        // The spawner comes with the scene. Null is passed back for the caller's fatal check to
        // report.
        if (!spawner) return nullptr;
        // Seed and flag are set before the routine starts, because the routine builds the chain
        // straight away.
        spawner->seed = seed;
        spawner->seedIsInitialized = true;
        spawner->StartRoutine(spawner->StartSpawningWithRetriesCoroutine(3, 2.0f));
        return spawner;
    }

    // Copies names instead of keeping handles, so the result outlives the segments. A destroyed
    // segment keeps its place as "<gone>", which keeps two lists comparable by position.
    static std::vector<std::string> Names(const game::LevelSpawner& spawner) {
        std::vector<std::string> out;
        for (auto& s : spawner.ActiveSegments()) out.push_back(s ? s->name() : "<gone>");
        return out;
    }
};

// Walks the templates as a graph: the three lists seed a stack, each template popped is built once
// and checked, and its follow-ups are pushed in turn until the stack is empty.
TEST_F(LevelContentTest, ListsHoldEnoughSegmentsWithFollowUpsAndVariants) {
    std::set<std::string> templates;
    int followUps = 0, withVariants = 0;
    std::vector<engine::TemplateRef> pending;
    for (const char* path : {"lists/Start", "lists/Early", "lists/Later"}) {
        auto list = LoadList(path);
        ASSERT_TRUE(list) << path;
        EXPECT_FALSE(list->segments.empty()) << path;
        pending.insert(pending.end(), list->segments.begin(), list->segments.end());
    }
    // Every template reachable from the lists, follow-ups included.
    while (!pending.empty()) {
        engine::TemplateRef t = pending.back();
        pending.pop_back();
        ASSERT_TRUE(t);
        // The name is the identity here. Skipping one already seen avoids repeated work and also
        // ends the walk when follow-ups lead back to each other.
        if (!templates.insert(t->name()).second) continue;
        GameObject* copy = engine::Instantiate(*t);
        ASSERT_TRUE(copy) << t->name();
        // The chain continues at the same height, where the camera looks.
        GameObject* end = copy->FindChild("ENDPOINT");
        ASSERT_TRUE(end) << t->name();
        // An end more than 3 units to the right makes every segment move the chain forward; one at
        // or behind the root would stack segments on each other.
        EXPECT_GT(end->transform().localPosition().x, 3.0f) << t->name();
        EXPECT_EQ(end->transform().localPosition().y, 0.0f) << t->name();
        if (auto* data = copy->GetComponent<game::SegmentData>(); data && !data->collection.empty()) {
            // Counts templates that have follow-ups, not the follow-ups themselves: one template
            // with four entries adds 1.
            ++followUps;
            pending.insert(pending.end(), data->collection.begin(), data->collection.end());
        }
        if (!copy->GetComponentsInChildren<game::VariationSegment>(true).empty()) ++withVariants;
        // Platforms to land on, and the pond that kills below them.
        EXPECT_GE(CountTagged(*copy, "Wall"), 1) << t->name();
        EXPECT_GE(CountTagged(*copy, "Death"), 1) << t->name();
        // Removes the copy at once rather than at the end of a frame, since no frame runs in this
        // loop and the copies would pile up.
        engine::DestroyImmediate(copy);
    }
    // The set holds distinct names, so a template shared by several lists counts once towards the
    // 15.
    EXPECT_GE(templates.size(), 15u);
    EXPECT_GE(followUps, 1);
    EXPECT_GE(withVariants, 2);
}

TEST_F(LevelContentTest, MainSceneBuildsTheSameChainFromTheSameSeed) {
    game::LevelSpawner* spawner = StartMain(20240611);
    ASSERT_TRUE(spawner);
    // No frame has been stepped since the routine started, so this also requires the first attempt
    // to finish without waiting.
    EXPECT_TRUE(spawner->IsSpawningComplete());
    ASSERT_EQ(spawner->ActiveSegments().size(), 5u);
    const std::string first = spawner->ActiveSegments().front()->name();
    // Searching backwards from position 0 can match at the very start or not at all, which makes
    // this a prefix test.
    EXPECT_EQ(first.rfind("Start_", 0), 0u) << first;
    // Each segment begins where the previous one ends.
    for (size_t i = 1; i < spawner->ActiveSegments().size(); ++i) {
        GameObject* prev = spawner->ActiveSegments()[i - 1].Get();
        EXPECT_EQ(spawner->ActiveSegments()[i]->transform().position(),
                  prev->FindChild("ENDPOINT")->transform().position());
    }
    // Taken before regenerating, which replaces the active segments; a reference to the live list
    // would end up compared with itself.
    auto names = Names(*spawner);
    spawner->RegenerateLevel(20240611);
    EXPECT_EQ(Names(*spawner), names);
}

// Covers the moment before a run: the frog must come to rest alive, left of the exit, with the
// first segment starting at x = 0.
TEST_F(LevelContentTest, FrogWaitsAtHomeAndTheLevelStartsAtTheExit) {
    game::LevelSpawner* spawner = StartMain(7);
    ASSERT_TRUE(spawner);
    auto* frog = engine::FindObjectOfType<game::PlayerMovement>();
    ASSERT_TRUE(frog);
    Frames(120); // settles on the home's floor; nothing in reach kills it
    EXPECT_FALSE(frog->isPlayerDead);
    EXPECT_EQ(frog->currentJumps, 1);
    // A small bound instead of zero, as a body resting on a floor can keep a trace of velocity
    // from the physics step.
    EXPECT_LT(frog->body()->velocity().Length(), 0.025f);
    GameObject* exit = engine::FindObjectByName("Home/Exit");
    ASSERT_TRUE(exit);
    EXPECT_LT(frog->transform().position().x, exit->transform().position().x);
    EXPECT_EQ(spawner->ActiveSegments().front()->transform().position().x, 0.0f);
    EXPECT_TRUE(frog->pSkin->sprite()); // the base frog shows without a skin equipped
}

TEST_F(LevelContentTest, FallingIntoThePondKills) {
    ASSERT_TRUE(StartMain(7));
    auto* frog = engine::FindObjectOfType<game::PlayerMovement>();
    ASSERT_TRUE(frog);
    // Lets the scene run a frame before the frog is moved, so start-up code can't put it back
    // afterwards.
    Frames(1);
    // Between the home's stilts, where nothing is below but the water.
    frog->transform().SetPosition({-2.4f, -1.6f, 0.0f});
    // The frog is dropped, not killed directly: these frames must cover the fall, the contact with
    // the water and the opening of the death screen.
    Frames(90);
    EXPECT_TRUE(frog->isPlayerDead);
    EXPECT_TRUE(frog->isDeathScreenOpened);
    GameObject* chamber = engine::FindObjectByName("DeathChamber");
    ASSERT_TRUE(chamber);
    // Compared exactly, so the dead frog must have been moved to the chamber and must not drift or
    // fall from there in the frames that remain.
    EXPECT_EQ(frog->transform().position(), chamber->transform().position());
}

} // namespace
