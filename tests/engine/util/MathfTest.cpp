/*
 * Checks the float helpers in Mathf with small tables and single values: rounding, smoothing,
 * clamping, interpolation, wrapping and angles. Results that must be exact use EXPECT_EQ, while
 * those that may differ in the last bits use EXPECT_FLOAT_EQ. Edge inputs such as NaN, infinities,
 * equal ends and out-of-range fractions have fixed results that callers can rely on. The functions
 * are called statically and no test depends on another.
 */
#include "engine/util/Mathf.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using engine::Mathf;

namespace {
// Products are taken in float on purpose, as the hundredths snapping does.
float Times100(float c) {
    volatile float hundred = 100.0f; // keeps the product in single precision at run time
    return c * hundred;
}
} // namespace

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The floats just beside 2.5 show that
// only a true tie does so. 8388607.5 is the last float below 2^23, where fractions end, and larger
// values must pass through unchanged.
TEST(Mathf, RoundHalfEvenTable) {
    struct Case {
        float in;
        float out;
    };
    const Case cases[] = {
        {2.5f, 2.0f},   {3.5f, 4.0f},    {-2.5f, -2.0f},  {-3.5f, -4.0f},  {0.5f, 0.0f},
        {1.5f, 2.0f},   {-0.5f, 0.0f},  {2.4999998f, 2.0f}, {2.5000002f, 3.0f},
        {-1.2f, -1.0f}, {-1.7f, -2.0f},  {0.0f, 0.0f},    {7.0f, 7.0f},
        {8388607.5f, 8388608.0f},        {16777216.0f, 16777216.0f},
        // Hundredths of end points, computed in float:
        {Times100(0.125f), 12.0f},       // 12.5 exactly -> even
        {Times100(0.375f), 38.0f},       // 37.5 exactly -> even
        {Times100(2.675f), 268.0f},      // 2.675f * 100 rounds to 267.5 in float -> 268
        {Times100(-0.125f), -12.0f},
        {Times100(1.005f), 100.0f},      // 1.005f is below 1.005: 100.49999 -> 100
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundHalfEven(c.in), c.out) << "in " << c.in;
        // Every expected value in the table fits an int, so the cast is exact.
        EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.out)) << "in " << c.in;
    }
    EXPECT_TRUE(std::isnan(Mathf::RoundHalfEven(std::nanf(""))));
    EXPECT_EQ(Mathf::RoundHalfEven(-INFINITY), -INFINITY);
    // Converting NaN or an out-of-range float to int is undefined in C++, so RoundToInt must
    // handle these before the cast: NaN gives 0 and the rest stop at the int limits. -2147483648
    // is in range and exact.
    EXPECT_EQ(Mathf::RoundToInt(std::nanf("")), 0);
    EXPECT_EQ(Mathf::RoundToInt(3e9f), INT_MAX);
    EXPECT_EQ(Mathf::RoundToInt(-3e9f), INT_MIN);
    EXPECT_EQ(Mathf::RoundToInt(-2147483648.0f), INT_MIN);
}

TEST(Mathf, SnappingToHundredthsIsStable) {
    // round(c * 100) / 100 applied twice gives the same value: no drift along a chain.
    for (float c : {0.125f, 2.675f, -13.335f, 101.015f, 7.77777f}) {
        // For 0.125 the product 12.5 rounds to 12 and gives 0.12; the second pass gets 12 again
        // and stays at 0.12.
        float once = Mathf::RoundHalfEven(Times100(c)) / 100.0f;
        float twice = Mathf::RoundHalfEven(Times100(once)) / 100.0f;
        EXPECT_EQ(once, twice) << c;
    }
}

TEST(Mathf, SmoothSteps) {
    // The third argument is a fraction from 0 to 1, not a position between the ends.
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f); // 3u^2 - 2u^3
    // At 0.75 the curve gives 1.6875 - 0.84375 = 0.84375, and 10 + 10 * 0.84375 = 18.4375.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 0.75f), 18.4375f);
    EXPECT_EQ(Mathf::SmoothStep(10.0f, 20.0f, -3.0f), 10.0f); // t clamped
    EXPECT_EQ(Mathf::SmoothStep(10.0f, 20.0f, 4.0f), 20.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(5.0f, -5.0f, 0.25f), 3.4375f);

    // Here the edges come first and the third argument is a position: 2.5 between 2 and 4 is the
    // fraction 0.25, hence 0.15625.
    EXPECT_EQ(Mathf::SmoothStepEdge(2.0f, 4.0f, 1.0f), 0.0f);
    EXPECT_EQ(Mathf::SmoothStepEdge(2.0f, 4.0f, 5.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStepEdge(2.0f, 4.0f, 2.5f), 0.15625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStepEdge(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::SmoothStepEdge(3.0f, 3.0f, 2.9f), 0.0f); // degenerate edges: a step, no NaN
    EXPECT_EQ(Mathf::SmoothStepEdge(3.0f, 3.0f, 3.0f), 1.0f);
}

TEST(Mathf, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 2), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.5f), 3.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, -1.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // The ends may run downwards: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends would divide zero by zero; the result is fixed at 0.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
}

TEST(Mathf, RepeatPingPongMoveTowards) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.5f, 3.0f), 1.5f);
    // The result lies from 0 up to but not including the length, also for negative input, where a
    // plain fmod would give -0.5.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-0.5f, 3.0f), 2.5f);
    EXPECT_EQ(Mathf::Repeat(3.0f, 3.0f), 0.0f);

    EXPECT_FLOAT_EQ(Mathf::PingPong(0.5f, 1.0f), 0.5f);
    // The value climbs to the length and comes back, with a period of twice the length: 2 - 1.25 =
    // 0.75.
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.25f, 1.0f), 0.75f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(2.0f, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 1.0f), 1.0f);

    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    // The step is given as a positive distance, and its direction comes from the target.
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f); // never overshoots
}

TEST(Mathf, SignApproximatelyAngles) {
    // Zero counts as positive, so Sign does not return 0 here.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // The tolerance grows with the values: a gap of 0.5 passes at a million, while 0.001 is too
    // much near 1.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_GT(Mathf::Epsilon, 0.0f);

    // The argument order is y, then x, as in atan2.
    EXPECT_FLOAT_EQ(Mathf::Atan2Deg(1.0f, 0.0f), 90.0f);
    EXPECT_FLOAT_EQ(Mathf::Atan2Deg(1.0f, 1.0f), 45.0f);
    EXPECT_FLOAT_EQ(Mathf::Atan2Deg(0.0f, -1.0f), 180.0f);
    EXPECT_FLOAT_EQ(Mathf::Atan2Deg(-1.0f, 0.0f), -90.0f);
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
}
