/*
 * Checks that a picker switches on one of its listed objects according to the shared random
 * generator, both inside spawned segments and on its own. Spawning reseeds that generator for each
 * segment, but the pickers draw only when a frame runs, so their results continue from the last
 * segment's seeding. A frame therefore has to pass between building a chain and reading its
 * variants.
 */
#include "LevelFixture.hpp"

#include "engine/util/Random.hpp"
#include "game/level/VariationSegment.hpp"

using engine::GameObject;

namespace {

class VariationSegmentTest : public LevelFixture {
protected:
    // A segment with `count` variant children, one VariationSegment listing them.
    static engine::TemplateRef Varied(const std::string& name, int count) {
        // Variants are created and listed in the same order, so a child's index under the holder
        // equals its index in prefabs.
        return Segment(name, 4.0f, 0.0f, [count](GameObject& root) {
            auto* holder = GameObject::Create("Variants", &root);
            auto* picker = holder->AddComponent<game::VariationSegment>();
            for (int i = 0; i < count; ++i)
                picker->prefabs.emplace_back(GameObject::Create("v" + std::to_string(i), holder));
        });
    }

    // Gives the index of the variant that is on, or -1 if none is. A second active one is reported
    // as a test failure, and the later index is returned.
    static int ActiveVariant(GameObject* segment) {
        int found = -1;
        auto* holder = segment->FindChild("Variants");
        for (int i = 0; i < holder->childCount(); ++i)
            if (holder->GetChild(i)->activeSelf()) {
                EXPECT_EQ(found, -1) << "more than one variant on";
                found = i;
            }
        return found;
    }
};

TEST_F(VariationSegmentTest, BatchPickersDrawInTurnAfterTheLastSegment) {
    auto varied = Varied("varied", 4);
    SetLists({List({varied}), List({varied}), List({varied})});
    spawner->seed = 77;
    spawner->initialPrefabs = 3;
    spawner->StartSpawning();
    Frames(1); // the pickers start before the segments' first frame

    // One template draw per segment (a single-entry list still draws), then the
    // three pickers draw one after another from the last segment's seeding.
    engine::RandomGenerator g(77 + 2);
    // Range(0, 1) can only give 0, but the call still advances the generator. Leaving it out would
    // shift all three picks that follow.
    g.Range(0, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ActiveVariant(spawner->ActiveSegments()[static_cast<size_t>(i)].Get()), g.Range(0, 4)) << i;
}

TEST_F(VariationSegmentTest, SameSeedSameVariants) {
    auto a = Varied("a", 5);
    auto b = Varied("b", 3);
    SetLists({List({a, b}), List({a, b}), List({a, b})});
    auto run = [&](int32_t seed) {
        spawner->RegenerateLevel(seed);
        Frames(1);
        std::vector<int> picks;
        for (auto& s : spawner->ActiveSegments()) picks.push_back(ActiveVariant(s.Get()));
        return picks;
    };
    auto first = run(12);
    // The run with seed 99 in between moves the generator elsewhere, so the repeat of seed 12
    // cannot match through leftover state.
    EXPECT_EQ(run(99).size(), first.size());
    EXPECT_EQ(run(12), first);
}

TEST_F(VariationSegmentTest, EmptyListWarnsAndMissingEntriesAreSkipped) {
    auto* empty = GameObject::Create("empty")->AddComponent<game::VariationSegment>();
    empty->ActivateRandomPrefab();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No prefabs assigned!"));

    auto* holder = GameObject::Create("holder");
    auto* picker = holder->AddComponent<game::VariationSegment>();
    auto* kept = GameObject::Create("kept", holder);
    auto* gone = GameObject::Create("gone", holder);
    picker->prefabs = {kept, gone};
    // The entry stays in prefabs and still takes part in the draw, so the range remains 0 to 1.
    engine::DestroyImmediate(gone);
    for (int32_t seed = 0; seed < 8; ++seed) {
        engine::Random::InitState(seed);
        picker->ActivateRandomPrefab(); // drawing the missing one switches nothing on
        // A draw of 0 turns kept on; a draw of 1 hits the missing entry and must leave kept off,
        // even if an earlier seed had turned it on.
        EXPECT_EQ(kept->activeSelf(), engine::RandomGenerator(seed).Range(0, 2) == 0);
    }
}

} // namespace
