// Moving platforms carry the frog: parented on entry and detached on exit,
// keeping its world position. A carried frog belongs to the platform's tree,
// so it survives its segment's destruction only when it is detached first, as
// the level spawner does.

#include "HazardFixture.hpp"

#include "engine/core/Template.hpp"
#include "game/enemies/MovingPlatformBehavior.hpp"
#include "game/enemies/SmoothUpDown.hpp"
#include "game/level/LevelSpawner.hpp"
#include "game/level/SegmentList.hpp"

#include <algorithm>
#include <memory>

using engine::GameObject;
using engine::Vec3;

namespace {

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class MovingPlatformBehaviorTest : public HazardFixture {
protected:
    /// A platform: a solid deck and a trigger zone over it.
    static GameObject* Platform(GameObject* parent, Vec3 at) {
        auto* platform = GameObject::Create("MovingPlatform", parent);
        platform->transform().SetPosition(at);
        auto* deck = platform->AddComponent<engine::BoxCollider2D>();
        deck->size = {2.0f, 0.4f};
        auto* zone = Zone(platform, {2.0f, 1.0f});
        zone->offset = {0.0f, 0.5f};
        platform->AddComponent<game::MovingPlatformBehavior>();
        return platform;
    }
};

TEST_F(MovingPlatformBehaviorTest, CarriesTheFrogAndLetsItGoWhereItIs) {
    GameObject* platform = Platform(nullptr, {5, 2, 0});
    platform->transform().SetLocalScale({1.5f, 1.5f, 1}); // world position, not local, is what counts
    PutFrog({5.3f, 2.8f, 0}); // in the zone, clear of the deck
    Frames(1);
    ASSERT_EQ(frog->parent(), platform);
    ExpectNear(frog->transform().position(), {5.3f, 2.8f, 0});
    ExpectNear(frog->transform().lossyScale(), Vec3::One());

    for (int i = 0; i < 10; ++i) {
        platform->transform().Translate({0.05f, 0.02f, 0});
        Frames(1);
    }
    ExpectNear(frog->transform().position(), {5.8f, 3.0f, 0});
    EXPECT_EQ(frog->parent(), platform);

    PutFrog({9, 6, 0}); // jumped clear
    Frames(1);
    EXPECT_EQ(frog->parent(), nullptr);
    ExpectNear(frog->transform().position(), {9, 6, 0});
    ExpectNear(frog->transform().lossyScale(), Vec3::One());
    platform->transform().Translate({1, 0, 0});
    Frames(1);
    ExpectNear(frog->transform().position(), {9, 6, 0}); // no longer carried
}

TEST_F(MovingPlatformBehaviorTest, ABobbingPlatformCarriesAFrogRestingOnIt) {
    GameObject* platform = Platform(nullptr, {0, 0, 0});
    auto* bob = platform->AddComponent<game::SmoothUpDown>();
    bob->amplitude = 0.5f;
    bob->speed = 3.0f;
    frogBody->gravityScale = 1.0f;
    PutFrog({0.2f, 0.6f, 0});
    Frames(60); // dropped onto the deck and settled
    ASSERT_EQ(frog->parent(), platform);
    float lowest = 10.0f, highest = -10.0f;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        const float above = frog->transform().position().y - platform->transform().position().y;
        ASSERT_NEAR(above, 0.5f, 0.05f) << "frame " << i; // standing on the deck all the way
        ASSERT_NEAR(frog->transform().position().x, 0.2f, 0.01f);
        lowest = std::min(lowest, frog->transform().position().y);
        highest = std::max(highest, frog->transform().position().y);
    }
    EXPECT_GT(highest - lowest, 0.9f); // carried through the bob
    EXPECT_EQ(frog->parent(), platform);
}

TEST_F(MovingPlatformBehaviorTest, LeavingOnePlatformDoesNotDropTheFrogFromTheNext) {
    GameObject* first = Platform(nullptr, {0, 0, 0});
    GameObject* second = Platform(nullptr, {3, 0, 0});
    first->GetComponent<game::MovingPlatformBehavior>()->OnTriggerEnter(*frogCollider);
    EXPECT_EQ(frog->parent(), first);
    second->GetComponent<game::MovingPlatformBehavior>()->OnTriggerEnter(*frogCollider);
    EXPECT_EQ(frog->parent(), second);
    first->GetComponent<game::MovingPlatformBehavior>()->OnTriggerExit(*frogCollider);
    EXPECT_EQ(frog->parent(), second);
    second->GetComponent<game::MovingPlatformBehavior>()->OnTriggerExit(*frogCollider);
    EXPECT_EQ(frog->parent(), nullptr);
}

TEST_F(MovingPlatformBehaviorTest, OnlyTheFrogRidesAndAColliderOnAChildCarriesTheWholeFrog) {
    GameObject* platform = Platform(nullptr, {0, 0, 0});
    auto* behaviour = platform->GetComponent<game::MovingPlatformBehavior>();
    engine::BoxCollider2D* ghost = OtherCollider("Ghost");
    behaviour->OnTriggerEnter(*ghost);
    EXPECT_EQ(ghost->gameObject()->parent(), nullptr);

    auto* feet = GameObject::Create("Feet", frog);
    feet->SetTag("Player");
    auto* feetBox = feet->AddComponent<engine::BoxCollider2D>();
    behaviour->OnTriggerEnter(*feetBox);
    EXPECT_EQ(frog->parent(), platform);
    EXPECT_EQ(feet->parent(), frog);
}

// ---- Segments destroyed under the frog ------------------------------------------

class PlatformSegmentTest : public MovingPlatformBehaviorTest {
protected:
    PlatformSegmentTest() {
        auto segment = std::make_shared<engine::Template>("RaftSegment", [](GameObject* parent) {
            auto* root = GameObject::Create("RaftSegment", parent);
            Platform(root, {2, 0, 0});
            GameObject::Create("ENDPOINT", root)->transform().SetLocalPosition({4, 0, 0});
            return root;
        });
        auto list = std::make_shared<game::SegmentList>();
        list->segments = {segment};
        spawner = GameObject::Create("LevelSpawner")->AddComponent<game::LevelSpawner>();
        spawner->player = frog;
        spawner->difficultyList = {list, list, list};
        spawner->initialPrefabs = 2;
        spawner->RegenerateLevel(7);
        Frames(1);
    }

    /// Puts the frog on the first segment's platform and lets it be picked up.
    GameObject* Ride() {
        GameObject* first = spawner->ActiveSegments().front().Get();
        GameObject* platform = first->FindChild("MovingPlatform");
        PutFrog(platform->transform().position() + Vec3(0.1f, 0.6f, 0));
        Frames(1);
        EXPECT_EQ(frog->parent(), platform);
        return first;
    }

    game::LevelSpawner* spawner = nullptr;
};

TEST_F(PlatformSegmentTest, ACarriedFrogGoesWithItsSegmentWhenNobodyDetachesIt) {
    engine::Ref<GameObject> frogRef(frog);
    GameObject* segment = Ride();
    Destroy(segment);
    Frames(1);
    EXPECT_FALSE(frogRef); // destroyed as part of the platform's tree
}

TEST_F(PlatformSegmentTest, TheSpawnerDetachesTheFrogBeforeItRegeneratesTheLevel) {
    engine::Ref<GameObject> frogRef(frog);
    engine::Ref<GameObject> segment(Ride());
    const Vec3 at = frog->transform().position();
    spawner->RegenerateLevel(8);
    EXPECT_EQ(frog->parent(), nullptr);
    ExpectNear(frog->transform().position(), at);
    Frames(1);
    EXPECT_FALSE(segment); // the old chain is gone
    ASSERT_TRUE(frogRef);  // the frog is not
    ExpectNear(frog->transform().position(), at);
}

TEST_F(PlatformSegmentTest, TheSpawnerDetachesTheFrogBeforeItDropsTheOldestSegment) {
    engine::Ref<GameObject> frogRef(frog);
    engine::Ref<GameObject> segment(Ride());
    // Frog far ahead: the spawner adds a segment and destroys the oldest, the frog's.
    spawner->seedIsInitialized = true;
    spawner->spawnDistance = 100.0f;
    Frames(1);
    EXPECT_FALSE(segment);
    ASSERT_TRUE(frogRef);
    EXPECT_EQ(frog->parent(), nullptr);
}

} // namespace
