/*
 * Checks keyframe curves and colour gradients, both as evaluated values and as JSON. A curve joins
 * its keys with cubic Hermite segments shaped by tangents, while a gradient looks up colour and
 * alpha from two separate key lists and either blends or steps between keys. Both sort their keys
 * by time and hold the end values outside the keyed range.
 */
#include "engine/util/Curve.hpp"
#include "engine/util/Gradient.hpp"
#include "engine/util/Mathf.hpp"

#include <gtest/gtest.h>

using engine::Color;
using engine::Curve;
using engine::Gradient;
using engine::GradientMode;
using engine::Keyframe;

TEST(Curve, KeysMidpointsAndClamping) {
    Curve linear = Curve::Linear(0.0f, 0.2f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.0f), 0.2f);
    // The slope is (1.0 - 0.2) / 1 = 0.8, so halfway gives 0.2 + 0.4 = 0.6.
    EXPECT_FLOAT_EQ(linear.Evaluate(0.5f), 0.6f);
    EXPECT_FLOAT_EQ(linear.Evaluate(0.25f), 0.4f); // Hermite with matching slopes is exactly linear
    EXPECT_FLOAT_EQ(linear.Evaluate(1.0f), 1.0f);
    EXPECT_FLOAT_EQ(linear.Evaluate(-3.0f), 0.2f);
    EXPECT_FLOAT_EQ(linear.Evaluate(7.0f), 1.0f);

    Curve ease = Curve::EaseInOut(1.0f, 10.0f, 3.0f, 20.0f);
    for (float t : {1.0f, 1.3f, 2.0f, 2.5f, 3.0f}) {
        // Maps the time range 1 to 3 onto 0 to 1, so 2.5 becomes 0.75. Flat tangents at both ends
        // make the Hermite segment the same cubic as SmoothStep.
        float u = (t - 1.0f) / 2.0f;
        EXPECT_NEAR(ease.Evaluate(t), engine::Mathf::SmoothStep(10.0f, 20.0f, u), 1e-5f) << t;
    }

    Curve constant = Curve::Constant(0.7f);
    for (float t : {-1.0f, 0.0f, 0.4f, 1.0f, 9.0f}) EXPECT_FLOAT_EQ(constant.Evaluate(t), 0.7f);

    // No keys gives zero; a single key holds its value at every time, even before its own.
    EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f);
    EXPECT_EQ(Curve({{2.0f, 4.0f, 0, 0}}).Evaluate(-9.0f), 4.0f);
}

TEST(Curve, TangentsShapeTheSegment) {
    // Value 0 at both ends with slope 4 leaving the first key: rises, then returns.
    Curve c({{0.0f, 0.0f, 0.0f, 4.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
    // h10(0.5) * dt * 4 = 0.125 * 4
    EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 0.5f);
    EXPECT_GT(c.Evaluate(0.2f), 0.0f);
    // Scaling the segment's duration scales the tangent's effect.
    Curve wide({{0.0f, 0.0f, 0.0f, 4.0f}, {2.0f, 0.0f, 0.0f, 0.0f}});
    // The same weight with twice the duration: 0.125 * 2 * 4 = 1.
    EXPECT_FLOAT_EQ(wide.Evaluate(1.0f), 1.0f);
}

TEST(Curve, UnsortedKeysAndJumps) {
    // Sorted, the values are 0 at time 0, 0 and then 5 at time 1, and 5 at time 2. Each side of
    // the jump is level, so any blending across it would show.
    Curve c({{2.0f, 5.0f, 0, 0}, {0.0f, 0.0f, 0, 0}, {1.0f, 0.0f, 0, 0}});
    c.AddKey({1.0f, 5.0f, 0, 0}); // a jump at 1: the later key holds from 1 on
    ASSERT_EQ(c.Length(), 4);
    EXPECT_EQ(c.Keys()[0].time, 0.0f);
    EXPECT_EQ(c.Keys()[3].time, 2.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(0.999f), 0.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.0f), 5.0f);
    EXPECT_FLOAT_EQ(c.Evaluate(1.5f), 5.0f);
}

TEST(Curve, JsonForm) {
    Curve c = Curve::Linear(0.0f, 0.5f, 1.0f, 1.0f);
    std::string text = engine::ToJson(c);
    // The exact text pins the member order and the number format. Both tangents are the line's
    // slope, (1.0 - 0.5) / 1.
    EXPECT_EQ(text, R"({"keys":[{"time":0.0,"value":0.5,"inTangent":0.5,"outTangent":0.5},)"
                    R"({"time":1.0,"value":1.0,"inTangent":0.5,"outTangent":0.5}]})");
    EXPECT_EQ(engine::FromJson<Curve>(text), c);
    // Keys written in any order, tangents left out (flat).
    Curve hand = engine::FromJson<Curve>(R"({"keys":[{"time":1,"value":2},{"time":0,"value":1}]})");
    // With flat tangents the middle of a segment is the mean of its ends: (1 + 2) / 2.
    EXPECT_FLOAT_EQ(hand.Evaluate(0.5f), 1.5f);
    EXPECT_THROW(engine::FromJson<Curve>(R"({"keys":[{"time":"soon"}]})"), engine::JsonError);
}

namespace {
// Compares channel by channel with a small tolerance, since blending leaves rounding errors.
void ExpectColor(Color actual, Color expected) {
    EXPECT_NEAR(actual.r, expected.r, 1e-6f);
    EXPECT_NEAR(actual.g, expected.g, 1e-6f);
    EXPECT_NEAR(actual.b, expected.b, 1e-6f);
    EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}
} // namespace

TEST(Gradient, BlendsColourAndAlphaSeparately) {
    Gradient g({{Color(1, 0, 0), 0.0f}, {Color(0, 0, 1), 1.0f}, {Color(0, 1, 0), 0.5f}},
               {{1.0f, 0.0f}, {0.0f, 1.0f}});
    ExpectColor(g.Evaluate(0.0f), Color(1, 0, 0, 1));
    // Halfway between red at 0 and green at 0.5, while alpha follows its own keys from 1 to 0 and
    // has reached 0.75.
    ExpectColor(g.Evaluate(0.25f), Color(0.5f, 0.5f, 0, 0.75f));
    ExpectColor(g.Evaluate(0.5f), Color(0, 1, 0, 0.5f));
    ExpectColor(g.Evaluate(0.75f), Color(0, 0.5f, 0.5f, 0.25f));
    ExpectColor(g.Evaluate(1.0f), Color(0, 0, 1, 0));
    ExpectColor(g.Evaluate(-2.0f), Color(1, 0, 0, 1)); // t clamped
    ExpectColor(g.Evaluate(5.0f), Color(0, 0, 1, 0));
}

TEST(Gradient, EndKeysHoldAndEmptyIsOpaqueWhite) {
    Gradient g({{Color(0.2f, 0.4f, 0.6f, 0.1f), 0.3f}, {Color(1, 1, 1), 0.7f}}, {{0.5f, 0.6f}});
    ExpectColor(g.Evaluate(0.1f), Color(0.2f, 0.4f, 0.6f, 0.5f)); // key colour's own alpha unused
    // Past the last colour key its colour holds, and the only alpha key applies at every time.
    ExpectColor(g.Evaluate(0.9f), Color(1, 1, 1, 0.5f));
    ExpectColor(Gradient().Evaluate(0.4f), Color::White());
}

TEST(Gradient, FixedModeTakesTheKeyAtOrAfter) {
    Gradient g({{Color(1, 0, 0), 0.0f}, {Color(0, 1, 0), 0.5f}, {Color(0, 0, 1), 1.0f}}, {},
               GradientMode::Fixed);
    ExpectColor(g.Evaluate(0.0f), Color(1, 0, 0));
    // Just past a key the next one already applies: 0.01 takes the key at 0.5, and 0.51 takes the
    // one at 1.
    ExpectColor(g.Evaluate(0.01f), Color(0, 1, 0));
    ExpectColor(g.Evaluate(0.5f), Color(0, 1, 0));
    ExpectColor(g.Evaluate(0.51f), Color(0, 0, 1));
}

TEST(Gradient, JsonForm) {
    Gradient g = engine::FromJson<Gradient>(
        R"({"mode":"fixed","colorKeys":[{"color":{"r":1,"g":0,"b":0},"time":0.2}],"alphaKeys":[{"alpha":0.5,"time":2}]})");
    EXPECT_EQ(g.Mode(), GradientMode::Fixed);
    ASSERT_EQ(g.AlphaKeys().size(), 1u);
    EXPECT_EQ(g.AlphaKeys()[0].time, 1.0f); // clamped into 0..1
    // 0.9 lies after the only colour key, so that key holds; the alpha comes from the key clamped
    // to 1.
    ExpectColor(g.Evaluate(0.9f), Color(1, 0, 0, 0.5f));

    Gradient back = engine::FromJson<Gradient>(engine::ToJson(g));
    EXPECT_EQ(back.Mode(), g.Mode());
    EXPECT_EQ(back.ColorKeys(), g.ColorKeys());
    EXPECT_EQ(back.AlphaKeys(), g.AlphaKeys());
    try {
        engine::FromJson<Gradient>(R"({"mode":"smooth"})");
        // Reached only if the unknown mode was accepted without an exception.
        ADD_FAILURE();
    } catch (const engine::JsonError& e) {
        // The error names the member that was wrong, so a content author can find it.
        EXPECT_EQ(e.Path(), "mode");
    }
}
