/*
 * Checks the easing curves in three ways: against known values worked out in double precision, at
 * and beyond both ends, and by walking each curve in small steps. The last two run over one shared
 * list of curves.
 */
#include "engine/tween/Ease.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace engine;

namespace {

// A new curve has to be added here by hand, or the end and rise tests will pass without looking at
// it.
const std::vector<Ease> kAllEases = {Ease::Linear,    Ease::InSine,  Ease::OutSine,  Ease::InOutSine,
                                     Ease::InQuad,    Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                                     Ease::OutCubic,  Ease::InOutCubic};

struct EasePoint {
    Ease ease;
    float t;
    double expected;
};

const double kPi = std::acos(-1.0);

TEST(EaseTest, MidAndQuarterPoints) {
    // The in-out curves are also sampled off the middle to reach their separate halves: InOutQuad
    // gives 2 * 0.25² = 0.125 and 1 - 2 * 0.25² = 0.875.
    const std::vector<EasePoint> points = {
        {Ease::Linear, 0.5f, 0.5},
        {Ease::Linear, 0.25f, 0.25},
        {Ease::InSine, 0.5f, 1.0 - std::cos(kPi / 4.0)},
        {Ease::OutSine, 0.5f, std::sin(kPi / 4.0)},
        {Ease::InOutSine, 0.5f, 0.5},
        {Ease::InOutSine, 0.25f, (1.0 - std::cos(kPi / 4.0)) / 2.0},
        {Ease::InQuad, 0.5f, 0.25},
        {Ease::OutQuad, 0.5f, 0.75},
        {Ease::InOutQuad, 0.5f, 0.5},
        {Ease::InOutQuad, 0.25f, 0.125},
        {Ease::InOutQuad, 0.75f, 0.875},
        {Ease::InCubic, 0.5f, 0.125},
        {Ease::OutCubic, 0.5f, 0.875},
        {Ease::InOutCubic, 0.5f, 0.5},
        {Ease::InOutCubic, 0.25f, 0.0625},
        {Ease::InOutCubic, 0.75f, 0.9375},
    };
    for (const auto& p : points)
        EXPECT_NEAR(EaseValue(p.ease, p.t), p.expected, 1e-6) << "ease " << static_cast<int>(p.ease) << " at " << p.t;
}

TEST(EaseTest, EndsAreExactAndInputIsClamped) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(EaseValue(e, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(e, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(e, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(e, 2.0f), 1.0f);
        // NaN fails every ordered comparison, so a simple clamp could let it through; it has to
        // give the start value.
        EXPECT_EQ(EaseValue(e, std::nanf("")), 0.0f);
    }
}

// Catches a wrong branch or sign in the piecewise in-out forms: every curve here
// rises steadily from 0 to 1 without a jump at the middle.
TEST(EaseTest, EveryCurveRisesWithoutJumps) {
    for (Ease e : kAllEases) {
        SCOPED_TRACE(static_cast<int>(e));
        float previous = 0.0f;
        for (int i = 1; i <= 1000; ++i) {
            float v = EaseValue(e, static_cast<float>(i) / 1000.0f);
            EXPECT_GE(v, previous);
            // The steepest slope among these curves is 3, in the cubics, so a step of 0.001 rises
            // by about 0.003 at most.
            EXPECT_LE(v - previous, 0.005f);
            previous = v;
        }
    }
}

} // namespace
