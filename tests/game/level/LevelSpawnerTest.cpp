/*
 * Builds chains from lambda-made segment templates and compares the spawner's names, positions,
 * log lines and placement records with values worked out beside it. Expected draws come from
 * FirstDraw or a separate RandomGenerator seeded with seed plus segment number, so both the
 * seeding and the order of draws are pinned. Lists, seed and initialPrefabs have to be set before
 * a chain is built. StartSpawning and RegenerateLevel finish the chain within the call;
 * StartRetries also marks the seed as initialized, after which simulated frames add segments ahead
 * of the frog and drop the oldest ones.
 */
#include "LevelFixture.hpp"

#include "engine/core/Log.hpp"
#include "engine/util/Random.hpp"

#include <algorithm>
#include <climits>
#include <stdexcept>

using engine::GameObject;
using engine::Ref;
using engine::Vec3;

namespace {

class LevelSpawnerTest : public LevelFixture {};

TEST_F(LevelSpawnerTest, TemplatesFollowOneSeedingPerSegmentNumber) {
    // Seven entries per list make a wrong draw likely to show as a wrong name.
    UseNamedLists(7);
    spawner->seed = 1234;
    spawner->initialPrefabs = 13;
    spawner->StartSpawning();

    // Segment k: seed k + seed, one draw over its list; list 0 for k = 0,
    // list 1 for 1..9 and list 2 from 10 on.
    std::vector<std::string> expected;
    for (int k = 0; k < 13; ++k) {
        // Segment 9 is the last from list 1 and segment 10 the first from list 2: k = 10 is seeded
        // with 1244, so its name is "l" plus FirstDraw(1244, 7).
        const char* prefix = k == 0 ? "s" : (k < 10 ? "e" : "l");
        expected.push_back(prefix + std::to_string(FirstDraw(1234 + k, 7)));
    }
    EXPECT_EQ(ChainNames(), expected);
    EXPECT_TRUE(spawner->IsSpawningComplete());
    EXPECT_EQ(spawner->SegmentIndex(), 13);
    // Thirteen segments pass through three lists, yet each message appears once: it marks the
    // moment of a change and is not repeated for later segments of the same list.
    EXPECT_EQ(log.Count("Set starting segment"), 1);
    EXPECT_EQ(log.Count("After starting segment"), 1);
    EXPECT_EQ(log.Count("Difficulty increased"), 1);
    EXPECT_TRUE(log.Contains("Started level spawning with seed: 1234"));
}

TEST_F(LevelSpawnerTest, SameSeedBuildsTheSameChainAgain) {
    // Different lengths and rises make the positions depend on which segments were drawn, and c
    // adds a follow-up draw to the sequence.
    auto a = Segment("a", 3.5f, 0.25f);
    auto b = Segment("b", 5.0f, -0.5f);
    auto c = Leading("c", {a, b}, 2.0f);
    SetLists({List({a, b, c}), List({a, b, c}), List({a, b, c})});
    spawner->seed = -77;
    spawner->initialPrefabs = 8;
    spawner->StartSpawning();
    auto names = ChainNames();
    auto positions = ChainPositions();

    // The positions are compared exactly, so the rebuilt chain has to start from the origin again
    // and not from the old end.
    spawner->RegenerateLevel(-77);
    EXPECT_EQ(ChainNames(), names);
    EXPECT_EQ(ChainPositions(), positions);
    // The chain starts at the origin and each segment at the previous end.
    EXPECT_EQ(positions.front(), Vec3{});
}

TEST_F(LevelSpawnerTest, SegmentNumberWrapsAroundTheSeedLimit) {
    UseNamedLists(16);
    spawner->seed = INT32_MAX - 1;
    spawner->initialPrefabs = 4;
    spawner->StartSpawning();
    // Written out as a table because adding k past INT32_MAX in signed arithmetic is undefined in
    // C++. For k = 2 the sum INT32_MAX - 1 + 2 has to wrap to INT32_MIN.
    const int32_t seeds[] = {INT32_MAX - 1, INT32_MAX, INT32_MIN, INT32_MIN + 1};
    std::vector<std::string> expected;
    for (int k = 0; k < 4; ++k) expected.push_back((k == 0 ? "s" : "e") + std::to_string(FirstDraw(seeds[k], 16)));
    EXPECT_EQ(ChainNames(), expected);
}

TEST_F(LevelSpawnerTest, ForcedFollowUpTakesNoDraw) {
    auto end = Segment("end");
    auto middle = Leading("middle", {end});
    auto lead = Leading("lead", {middle});
    // Lists 1 and 2 hold other names, so an "e" in the chain would show that segment 1 or 2 was
    // drawn from its list and not taken from the collection before it.
    SetLists({List({lead}), List({Segment("e")}), List({Segment("l")})});
    spawner->seed = 9;
    spawner->initialPrefabs = 3;
    spawner->StartSpawning();

    // A follow-up can force the one after it.
    EXPECT_EQ(ChainNames(), (std::vector<std::string>{"lead", "middle", "end"}));
    // Segment 2 was forced and has no collection: the generator stands just after its seeding.
    EXPECT_EQ(engine::Random::State(), engine::RandomGenerator(9 + 2).State());
}

TEST_F(LevelSpawnerTest, FollowUpIsTheSecondDrawOfTheLeadingSegmentsSeed) {
    std::vector<engine::TemplateRef> followUps;
    for (int i = 0; i < 5; ++i) followUps.push_back(Segment("f" + std::to_string(i)));
    std::vector<engine::TemplateRef> leaders;
    for (int i = 0; i < 3; ++i) leaders.push_back(Leading("lead" + std::to_string(i), followUps));
    SetLists({List(leaders), List(leaders), List(leaders)});

    for (int32_t seed : {0, 5, 31337, -2}) {
        spawner->RegenerateLevel(seed);
        engine::RandomGenerator g(seed);
        // The two draws must stay in this order on one generator: the leader takes the first value
        // after seeding and its follow-up the second, with no new seeding between them.
        int leader = g.Range(0, 3);
        int followUp = g.Range(0, 5);
        auto names = ChainNames();
        // Stops the test here on a short chain, since names[1] below would otherwise read past the
        // end.
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ(names[0], "lead" + std::to_string(leader)) << "seed " << seed;
        EXPECT_EQ(names[1], "f" + std::to_string(followUp)) << "seed " << seed;
    }
}

// The value in is put on all three axes of the end point, and out is what has to be read back
// after snapping.
struct SnapCase {
    float in;
    float out;
};

class EndPointSnapTest : public LevelSpawnerTest, public ::testing::WithParamInterface<SnapCase> {};

TEST_P(EndPointSnapTest, EndPointSnapsToHundredthsHalvesToEven) {
    const SnapCase c = GetParam();
    // Segment sets only x and y of its ENDPOINT. This extra step runs after that and puts the
    // value on z too, so all three axes are tested.
    auto deep = [&](engine::GameObject& root) {
        root.FindChild("ENDPOINT")->transform().SetLocalPosition({c.in, c.in, c.in});
    };
    SetLists({List({Segment("x", c.in, c.in, deep)}), List({Segment("y", 1.0f)}), List({Segment("z")})});
    spawner->seed = 1;
    spawner->initialPrefabs = 2;
    spawner->StartSpawning();
    Vec3 snapped = spawner->ActiveSegments()[0]->FindChild("ENDPOINT")->transform().position();
    EXPECT_FLOAT_EQ(snapped.x, c.out);
    // Stricter than the check above, which accepts neighbouring floats: the snapped value must be
    // the very float that the table's literal gives.
    EXPECT_EQ(snapped.x, c.out);
    EXPECT_EQ(snapped.y, c.out);
    EXPECT_EQ(snapped.z, c.out);
    // The next segment starts exactly at the snapped point.
    EXPECT_EQ(spawner->ActiveSegments()[1]->transform().position(), (Vec3{c.out, c.out, c.out}));
}

INSTANTIATE_TEST_SUITE_P(Table, EndPointSnapTest,
                         ::testing::Values(SnapCase{0.125f, 0.12f}, SnapCase{0.375f, 0.38f},
                                           SnapCase{-0.125f, -0.12f}, SnapCase{-0.375f, -0.38f},
                                           SnapCase{1.625f, 1.62f}, SnapCase{1.875f, 1.88f},
                                           SnapCase{2.675f, 2.68f}, SnapCase{3.14159f, 3.14f},
                                           SnapCase{-7.006f, -7.01f}, SnapCase{12.0f, 12.0f}),
                         [](const ::testing::TestParamInfo<SnapCase>& info) { // "minus0_125" for -0.125
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so the sign and the decimal point have to be replaced. The
                             // names must also differ from each other.
                             std::string name = ::testing::PrintToString(info.param.in);
                             if (name.front() == '-') name = "minus" + name.substr(1);
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

TEST_F(LevelSpawnerTest, MissingEndPointKeepsThePreviousStart) {
    auto noEnd = std::make_shared<engine::Template>("noEnd", [](GameObject* parent) {
        auto* root = GameObject::Create("noEnd", parent);
        // Deeper than a direct child: does not count.
        auto* inner = GameObject::Create("Inner", root);
        GameObject::Create("ENDPOINT", inner)->transform().SetLocalPosition({9, 0, 0});
        return root;
    });
    SetLists({List({Segment("a", 3.0f)}), List({noEnd}), List({noEnd})});
    spawner->seed = 0;
    spawner->initialPrefabs = 3;
    spawner->StartSpawning();
    // Segments 1 and 2 each log once. Both start where "a" ended, at x = 3, and the nested
    // ENDPOINT at 9 moves neither of them.
    EXPECT_EQ(log.Count("Prefab does not have an ENDPOINT object!"), 2);
    auto positions = ChainPositions();
    ASSERT_EQ(positions.size(), 3u);
    EXPECT_EQ(positions[1], (Vec3{3, 0, 0}));
    EXPECT_EQ(positions[2], (Vec3{3, 0, 0}));
}

TEST_F(LevelSpawnerTest, EmptyOrMissingListPlacesNothingButNumberingAdvances) {
    SetLists({List({Segment("a")}), List({}), nullptr});
    spawner->seed = 0;
    spawner->initialPrefabs = 3;
    spawner->StartSpawning();
    // Segments 1 and 2 both fall to list 1, which is empty, so only segment 0 is placed while the
    // index still reaches 3.
    EXPECT_EQ(ChainNames(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(spawner->SegmentIndex(), 3);
    EXPECT_EQ(log.Count("SegmentList is empty or not assigned!"), 2);
    EXPECT_TRUE(spawner->IsSpawningComplete());

    // Not assigned at all: every segment number logs.
    spawner->difficultyList.clear();
    // The current list is cleared along with the list of lists, so none of the three segment
    // numbers has anything to draw from.
    spawner->segmentList = nullptr;
    log.Clear();
    spawner->RegenerateLevel(0);
    EXPECT_TRUE(ChainNames().empty());
    EXPECT_EQ(log.Count("SegmentList is empty or not assigned!"), 3);
}

TEST_F(LevelSpawnerTest, OneInOneOutKeepsInitialPrefabsAlive) {
    UseNamedLists();
    spawner->seed = 5;
    StartRetries();
    // No frame has run yet: the first attempt is carried out inside StartRetries, before the
    // routine's first wait.
    ASSERT_EQ(spawner->ActiveSegments().size(), 5u); // 20 units, all ahead of the frog
    // With the frog at 0 and the chain's end at 20, there is enough road ahead and a frame adds
    // nothing.
    Frames(1);
    EXPECT_EQ(spawner->SegmentIndex(), 5);

    // A Ref turns false once its object is destroyed, so it can still be asked after the segment
    // is gone, unlike a raw pointer.
    Ref<GameObject> first = spawner->ActiveSegments().front().Get();
    frog->transform().SetPosition({12.0f, 0.0f, 0.0f}); // end at 20 < 22: one more
    Frames(1);
    EXPECT_EQ(spawner->SegmentIndex(), 6);
    EXPECT_EQ(spawner->ActiveSegments().size(), 5u);
    EXPECT_FALSE(first); // freed at the end of the frame

    frog->transform().SetPosition({40.0f, 0.0f, 0.0f}); // far ahead: one per frame
    Frames(3);
    EXPECT_EQ(spawner->SegmentIndex(), 9);
    EXPECT_EQ(spawner->ActiveSegments().size(), 5u);
    // Nine segments of length 4 have been placed in total, so the end is at 36 although only five
    // of them are still alive.
    EXPECT_EQ(spawner->LastEndPoint()->transform().position().x, 36.0f);
}

// The record of placements outlives the segments: a run's report lists them all.
TEST_F(LevelSpawnerTest, PlacedSegmentsListEveryPlacementInOrderUntilTheChainRestarts) {
    using Placed = game::LevelSpawner::PlacedSegment;
    auto noEnd = std::make_shared<engine::Template>("noEnd", [](GameObject* parent) {
        return GameObject::Create("noEnd", parent);
    });
    SetLists({List({Segment("a", 2.5f, 1.25f)}), List({Segment("b", 3.0f)}), List({noEnd})});
    spawner->seed = 7;
    spawner->initialPrefabs = 2;
    StartRetries();
    frog->transform().SetPosition({40.0f, 0.0f, 0.0f}); // far ahead: one more per frame, old ones go
    Frames(3);
    // Two segments at the start plus one per frame give five placements, of which only the newest
    // two remain active.
    ASSERT_EQ(spawner->ActiveSegments().size(), 2u);
    const std::vector<Placed>& placed = spawner->PlacedSegments();
    ASSERT_EQ(placed.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(placed[static_cast<size_t>(i)].index, i);
    EXPECT_EQ(placed[0].templateName, "a");
    EXPECT_EQ(placed[0].end, (engine::Vec2{2.5f, 1.25f}));
    EXPECT_EQ(placed[4].templateName, "b");
    // The ends add up along the chain: 2.5 after "a", then four times 3.0 gives 14.5. The rise of
    // 1.25 comes from "a" alone and is carried on by the level "b" pieces.
    EXPECT_EQ(placed[4].end, (engine::Vec2{14.5f, 1.25f}));

    spawner->difficultyList[1] = List({noEnd});
    spawner->RegenerateLevel(8);
    ASSERT_EQ(spawner->PlacedSegments().size(), 2u) << "a new chain starts a new list";
    EXPECT_EQ(spawner->PlacedSegments()[0].templateName, "a");
    EXPECT_EQ(spawner->PlacedSegments()[1].templateName, "noEnd");
    EXPECT_FALSE(spawner->PlacedSegments()[1].end.has_value()) << "no end point, no end";
}

TEST_F(LevelSpawnerTest, OverrideOptimizationNeverDestroys) {
    UseNamedLists();
    spawner->seed = 5;
    spawner->overrideOptimization = true;
    StartRetries();
    Ref<GameObject> first = spawner->ActiveSegments().front().Get();
    frog->transform().SetPosition({40.0f, 0.0f, 0.0f});
    Frames(4);
    // Five at the start and one for each of the four frames, with none taken away.
    EXPECT_EQ(spawner->ActiveSegments().size(), 9u);
    EXPECT_TRUE(first);
}

TEST_F(LevelSpawnerTest, NothingGrowsBeforeTheSeedIsInitialized) {
    UseNamedLists();
    // The fixture's scene leaves the seed flag alone and only StartRetries sets it, so these
    // frames run with the seed not yet initialized.
    Frames(3);
    EXPECT_TRUE(spawner->ActiveSegments().empty());
    EXPECT_FALSE(spawner->IsSpawningComplete());
}

// A template that throws while the first `failures` copies are built.
engine::TemplateRef Flaky(int failures, int& builds) {
    // The counter is held by reference and must outlive the template. The throw comes before the
    // root is created, so a failed build leaves no partial object of its own.
    return std::make_shared<engine::Template>("flaky", [failures, &builds](GameObject* parent) -> GameObject* {
        if (builds++ < failures) throw std::runtime_error("segment art missing");
        auto* root = GameObject::Create("flaky", parent);
        GameObject::Create("ENDPOINT", root)->transform().SetLocalPosition({4, 0, 0});
        return root;
    });
}

TEST_F(LevelSpawnerTest, RetryRoutineWaitsAndRebuildsFromTheOrigin) {
    int builds = 0;
    auto flaky = Flaky(1, builds);
    // "a" is placed before the first flaky piece throws, so the failed attempt leaves a segment
    // that the second one has to remove.
    SetLists({List({Segment("a")}), List({flaky}), List({flaky})});
    spawner->seed = 42;
    StartRetries(3, 2.0f);

    EXPECT_TRUE(log.Contains("Attempt 1 to spawn level with seed: 42"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attempt 1 failed with error: segment art missing"));
    EXPECT_TRUE(log.Contains("Retrying level spawn in 2 seconds..."));
    EXPECT_FALSE(spawner->IsSpawningComplete());

    // At 60 frames a second the 2-second wait ends around frame 120; checking after 119 and after
    // 121 frames brackets it.
    Frames(119); // 1.98 s
    EXPECT_FALSE(log.Contains("Attempt 2 to spawn level"));
    Frames(2);
    EXPECT_TRUE(log.Contains("Attempt 2 to spawn level with seed: 42"));
    EXPECT_TRUE(log.Contains("Level spawned"));
    EXPECT_TRUE(spawner->IsSpawningComplete());
    EXPECT_EQ(log.Count("Clearing active segments..."), 2);
    // The half-built first attempt is gone; the chain starts again at the origin.
    EXPECT_EQ(ChainNames(), (std::vector<std::string>{"a", "flaky", "flaky", "flaky", "flaky"}));
    EXPECT_EQ(ChainPositions().front(), Vec3{});
    EXPECT_EQ(ChainPositions()[1], (Vec3{4, 0, 0}));
    EXPECT_FALSE(ui->IsPopupOpen());
}

TEST_F(LevelSpawnerTest, AllAttemptsFailedShowsErrorPopupThatReloads) {
    int builds = 0;
    auto flaky = Flaky(1000, builds);
    SetLists({List({flaky}), List({flaky}), List({flaky})});
    spawner->seed = 7;
    StartRetries(3, 2.0f);
    // Five seconds cover the two waits of 2 seconds between three attempts.
    Frames(60 * 5);

    for (int a = 1; a <= 3; ++a)
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attempt " + std::to_string(a) + " failed with error:"));
    EXPECT_EQ(log.Count("Retrying level spawn in"), 2); // none after the last
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Max spawn attempts reached. Unable to spawn level."));
    EXPECT_FALSE(spawner->IsSpawningComplete());
    ASSERT_TRUE(ui->IsPopupOpen());
    EXPECT_EQ(ui->CurrentMessage(), "Error: Internet connection error. Please restart the game.");

    // Read just before closing, so that exactly one load is tied to the popup's close callback.
    int loads = engine->SceneLoadCount();
    ui->ClosePopup();
    EXPECT_TRUE(log.Contains("Error popup closed."));
    EXPECT_EQ(engine->SceneLoadCount(), loads + 1);
}

TEST_F(LevelSpawnerTest, RegenerateLevelReplacesTheChainInTheSameFrame) {
    UseNamedLists(9);
    spawner->seed = 100;
    StartRetries();
    frog->transform().SetPosition({30.0f, 0.0f, 0.0f});
    Frames(12); // the chain moves on into list 2
    // Copied out because regeneration replaces the spawner's own list; the Refs then tell whether
    // the old objects were really destroyed.
    std::vector<Ref<GameObject>> old(spawner->ActiveSegments().begin(), spawner->ActiveSegments().end());

    spawner->RegenerateLevel(200);
    EXPECT_TRUE(log.Contains("Regenerating level with new seed: 200"));
    EXPECT_TRUE(log.Contains("Reset segment list to starting difficulty."));
    EXPECT_TRUE(spawner->IsSpawningComplete());
    EXPECT_EQ(spawner->SegmentIndex(), 5);
    EXPECT_EQ(ChainPositions().front(), Vec3{});
    // The first name must have the prefix "s": regeneration goes back to list 0 however far the
    // previous chain had advanced.
    std::vector<std::string> expected{"s" + std::to_string(FirstDraw(200, 9))};
    for (int k = 1; k < 5; ++k) expected.push_back("e" + std::to_string(FirstDraw(200 + k, 9)));
    EXPECT_EQ(ChainNames(), expected);
    Frames(1);
    for (auto& o : old) EXPECT_FALSE(o); // gone at the end of the frame
}

TEST_F(LevelSpawnerTest, FrogOnAMovingPlatformSurvivesItsSegment) {
    UseNamedLists();
    spawner->seed = 5;
    StartRetries();
    GameObject* oldest = spawner->ActiveSegments().front().Get();
    auto* platform = GameObject::Create("MovingPlatform", oldest);
    platform->transform().SetLocalPosition({1.0f, 2.0f, 0.0f});
    // As a grandchild of the oldest segment, the frog would be destroyed with it unless it is
    // detached first. At x = 12 it also triggers the placement that removes that segment.
    frog->SetParent(platform, true);
    frog->transform().SetPosition({12.0f, 3.0f, 0.0f});

    Frames(1); // one in, the oldest (with the platform) out
    ASSERT_TRUE(Ref<GameObject>(frog));
    EXPECT_EQ(frog->parent(), nullptr);
    // Detaching has to keep the world position, or the frog would jump when its platform goes.
    EXPECT_EQ(frog->transform().position(), (Vec3{12.0f, 3.0f, 0.0f}));

    // Regeneration removes segments by another path than the per-frame removal, so the same rescue
    // is checked there, this time from the newest segment.
    frog->SetParent(GameObject::Create("Platform2", spawner->ActiveSegments().back().Get()), true);
    spawner->RegenerateLevel(6);
    ASSERT_TRUE(Ref<GameObject>(frog));
    EXPECT_EQ(frog->parent(), nullptr);
}

} // namespace
