/*
 * Holds the seeded generator and the shared sequence to the same frozen draws, and pins what
 * happens at the edges of integer and float ranges. The golden table is run through both an
 * instance and the static calls, so the two must agree number for number. Tests that move the
 * shared sequence take its state first and put it back as their last step. Clock-based draws have
 * no fixed answer, so only their bounds, their difference between instances and their effect on
 * the shared state are checked.
 */
#include "engine/util/ClockRandom.hpp"
#include "engine/util/Random.hpp"
#include "engine/util/RandomGenerator.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <set>
#include <vector>

using engine::ClockRandom;
using engine::Random;
using engine::RandomGenerator;
using engine::RandomState;

namespace {

// Computed once from the algorithm described in RandomGenerator.hpp (by a separate
// script, not by this code) and frozen: a change here changes every device's map.
struct Golden {
    int32_t seed;
    std::array<int, 10> ints;     // Range(0, 10), ten draws after seeding
    std::array<float, 5> floats;  // then Value(), five draws
};

const Golden kGolden[] = {
    {0, {4, 4, 1, 0, 1, 0, 5, 6, 5, 0},
     {0.0486217812f, 0.55247575f, 0.169972077f, 0.722626626f, 0.155359164f}},
    {12345, {4, 5, 1, 4, 1, 2, 8, 1, 2, 3},
     {0.121001855f, 0.965006351f, 0.90620327f, 0.21470359f, 0.902395844f}},
    {-1, {7, 5, 9, 6, 9, 4, 8, 7, 6, 1},
     {0.687621415f, 0.55835253f, 0.603484929f, 0.712839544f, 0.223904043f}},
};

} // namespace

TEST(RandomGenerator, GoldenSequences) {
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(g.seed);
        RandomGenerator rng(g.seed);
        // The order matters: each draw moves the state on, so the floats match only after the ten
        // integer draws.
        for (int expected : g.ints) EXPECT_EQ(rng.Range(0, 10), expected);
        for (float expected : g.floats) EXPECT_EQ(rng.Value(), expected); // bit-exact
    }
}

TEST(Random, SharedGeneratorFollowsTheSameGoldenSequences) {
    RandomState saved = Random::State();
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(g.seed);
        Random::InitState(g.seed);
        for (int expected : g.ints) EXPECT_EQ(Random::Range(0, 10), expected);
        for (float expected : g.floats) EXPECT_EQ(Random::Value(), expected);
    }
    Random::SetState(saved);
}

TEST(Random, StateRestoreRepeatsTheDraws) {
    RandomState saved = Random::State();
    Random::InitState(77);
    Random::Range(0, 5);
    // Taken after one draw, so the test restores a point inside the sequence rather than a fresh
    // seed.
    RandomState mid = Random::State();
    std::vector<int> first;
    for (int i = 0; i < 20; ++i) first.push_back(Random::Range(-50, 50));
    Random::SetState(mid);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::Range(-50, 50), first[i]) << i;
    Random::SetState(saved);
}

TEST(RandomGenerator, EmptyIntRangeGivesMinAndTakesNoDraw) {
    RandomGenerator rng(5);
    RandomState before = rng.State();
    EXPECT_EQ(rng.Range(3, 3), 3);
    // A maximum below the minimum counts as empty too, so the answer is the minimum, 9.
    EXPECT_EQ(rng.Range(9, 2), 9);
    EXPECT_EQ(rng.State(), before);
}

TEST(RandomGenerator, IntRangesStayInBoundsAndReachEveryValue) {
    RandomGenerator rng(2024);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = rng.Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    // The upper bound is excluded, so -3 to 3 makes seven values. The seed is fixed, so the result
    // does not vary between runs.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(rng.Range(41, 42), 41);
    // The widest span must not overflow.
    for (int i = 0; i < 100; ++i) {
        // The span here is 2^32 - 1, which does not fit in an int.
        int v = rng.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(RandomGenerator, FloatRangeEndpointsAreExact) {
    // With x = 0 the next draw is w ^ (w >> 19): w = 0 draws 0, w = 0xFFFFE000 draws 2^32 - 1.
    RandomGenerator rng;
    // The two ones stay out of this draw; they keep the state from being all zero, which SetState
    // would replace.
    rng.SetState({0, 1, 1, 0});
    EXPECT_EQ(rng.Range(-2.5f, 7.25f), -2.5f);
    // 0xFFFFE000 >> 19 is 0x1FFF, which fills the 13 low bits and gives 0xFFFFFFFF.
    rng.SetState({0, 1, 1, 0xFFFFE000u});
    EXPECT_EQ(rng.Range(-2.5f, 7.25f), 7.25f);
    rng.SetState({0, 1, 1, 0xFFFFE000u});
    EXPECT_EQ(rng.Value(), 1.0f);

    rng.InitState(9);
    for (int i = 0; i < 1000; ++i) {
        float v = rng.Range(-1.0f, 1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 1.0f);
        // Bounds given high first must still give a value between them.
        float swapped = rng.Range(0.5f, 0.25f);
        ASSERT_GE(swapped, 0.25f);
        ASSERT_LE(swapped, 0.5f);
    }
}

TEST(RandomGenerator, AllZeroStateIsRefused) {
    RandomGenerator rng;
    rng.SetState(RandomState{});
    // From all zeros the generator would give zero for ever, so the state of seed 0 is used
    // instead.
    EXPECT_EQ(rng.State(), RandomGenerator(0).State());
}

TEST(ClockRandom, DrawsAreIndependentOfTheSharedSequence) {
    RandomState saved = Random::State();
    Random::InitState(123);
    RandomState before = Random::State();

    ClockRandom a;
    ClockRandom b;
    std::vector<float> da, db;
    for (int i = 0; i < 8; ++i) {
        da.push_back(a.Value());
        db.push_back(b.Value());
        int v = a.Range(0, 4);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 4);
        float f = b.Range(2.0f, 3.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 3.0f);
    }
    EXPECT_NE(da, db); // two generators made together still differ
    EXPECT_EQ(Random::State(), before);
    Random::SetState(saved);
}
