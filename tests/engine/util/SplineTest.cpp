/*
 * Pins the geometry of a path through knots: position and unit tangent at a parameter from 0 to 1,
 * total length, the open and closed forms, and the JSON form. The parameter measures distance
 * along the path, so the spline has to relate length to each curve's own parameter. The shapes
 * have answers known by hand, such as a 3-4-5 line and a unit circle, and are compared within a
 * tolerance. Exact equality is kept for the ends of an open path, splines without length and the
 * JSON round trip.
 */
#include "engine/util/Spline.hpp"

#include <gtest/gtest.h>

#include <cmath>

using engine::Spline;
using engine::SplineKnot;
using engine::Vec3;

namespace {
// The tolerance applies to each axis on its own, not to the distance between the points.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

// Four knots on the unit circle, counter-clockwise, with the usual Bezier handle
// length for quarter circles.
Spline Circle() {
    // This is 4/3 * (sqrt(2) - 1). Handles are offsets from their knot, incoming first, so the
    // first quarter runs from (1, 0) by way of (1, k) and (k, 1) to (0, 1).
    const float k = 0.5522847498f;
    return Spline({{{1, 0, 0}, {0, -k, 0}, {0, k, 0}},
                   {{0, 1, 0}, {k, 0, 0}, {-k, 0, 0}},
                   {{-1, 0, 0}, {0, k, 0}, {0, -k, 0}},
                   {{0, -1, 0}, {-k, 0, 0}, {k, 0, 0}}},
                  true);
}
} // namespace

TEST(Spline, OpenEndpointsAreTheEndKnotsExactly) {
    Spline s = Spline::FromPoints({{-2, 1, 0}, {0, 3, 0}, {5, 0, 0}});
    EXPECT_EQ(s.Count(), 3);
    EXPECT_FALSE(s.Closed());
    EXPECT_EQ(s.EvaluatePosition(0.0f), Vec3(-2, 1, 0));
    EXPECT_EQ(s.EvaluatePosition(1.0f), Vec3(5, 0, 0));
    EXPECT_EQ(s.EvaluatePosition(-0.5f), Vec3(-2, 1, 0)); // clamped
    EXPECT_EQ(s.EvaluatePosition(3.0f), Vec3(5, 0, 0));
    // The smooth path passes through the middle knot.
    bool passes = false;
    // The chords add up to about 8.66, so samples lie roughly 0.009 apart and the nearest one is
    // about half that from the knot, inside the 0.01 limit.
    for (int i = 0; i <= 1000 && !passes; ++i) {
        passes = Vec3::Distance(s.EvaluatePosition(i / 1000.0f), {0, 3, 0}) < 0.01f;
    }
    EXPECT_TRUE(passes);
}

TEST(Spline, StraightLineLengthAndTangent) {
    Spline s = Spline::FromPoints({{0, 0, 0}, {3, 4, 0}});
    EXPECT_NEAR(s.GetLength(), 5.0f, 1e-4f);
    ExpectNear(s.EvaluatePosition(0.5f), {1.5f, 2.0f, 0.0f}, 1e-4f);
    for (float t : {0.0f, 0.3f, 1.0f}) ExpectNear(s.EvaluateTangent(t), {0.6f, 0.8f, 0.0f}, 1e-5f);
}

TEST(Spline, ParameterIsArcLengthNotKnotIndex) {
    // Zero tangents: the curve's own parameter eases in and out at each knot, and the
    // knots are unevenly spaced; t must still measure distance along the path.
    Spline s({{{0, 0, 0}, {}, {}}, {{1, 0, 0}, {}, {}}, {{4, 0, 0}, {}, {}}});
    EXPECT_NEAR(s.GetLength(), 4.0f, 1e-4f);
    for (float t : {0.1f, 0.25f, 0.5f, 0.8f}) {
        // For example, t = 0.25 must give x = 1, the middle knot, which counting by knots would
        // put at t = 0.5.
        ExpectNear(s.EvaluatePosition(t), {4.0f * t, 0.0f, 0.0f}, 2e-3f);
    }
    // Where the derivative vanishes (on a knot with zero tangents) the direction is still known.
    ExpectNear(s.EvaluateTangent(0.0f), {1, 0, 0}, 1e-4f, "start");
    ExpectNear(s.EvaluateTangent(0.25f), {1, 0, 0}, 1e-4f, "middle knot");
    ExpectNear(s.EvaluateTangent(1.0f), {1, 0, 0}, 1e-4f, "end");
}

TEST(Spline, ClosedCircleLengthPositionsAndTangents) {
    Spline c = Circle();
    EXPECT_TRUE(c.Closed());
    EXPECT_EQ(c.Count(), 4);
    EXPECT_NEAR(c.GetLength(), 2.0f * 3.14159265f, 0.005f);
    ExpectNear(c.EvaluatePosition(0.0f), {1, 0, 0}, 1e-5f);
    ExpectNear(c.EvaluatePosition(0.25f), {0, 1, 0}, 1e-3f);
    ExpectNear(c.EvaluatePosition(0.5f), {-1, 0, 0}, 1e-3f);
    ExpectNear(c.EvaluatePosition(1.0f), {1, 0, 0}, 1e-5f); // back at the start
    ExpectNear(c.EvaluateTangent(0.0f), {0, 1, 0}, 1e-4f);
    ExpectNear(c.EvaluateTangent(0.25f), {-1, 0, 0}, 1e-3f);
    ExpectNear(c.EvaluateTangent(0.75f), {1, 0, 0}, 1e-3f);
    for (int i = 0; i < 20; ++i) {
        float t = i / 20.0f;
        Vec3 p = c.EvaluatePosition(t);
        // Bezier quarters only come close to a circle, so the radius may be off by a little.
        EXPECT_NEAR(p.Length(), 1.0f, 0.001f) << t;
        Vec3 d = c.EvaluateTangent(t);
        EXPECT_NEAR(p.x * d.x + p.y * d.y + p.z * d.z, 0.0f, 0.01f) << t; // perpendicular to the radius
        EXPECT_NEAR(d.Length(), 1.0f, 1e-5f) << t;
    }

    // Opening it drops the closing quarter.
    Spline open = c;
    // The length has to follow the change, from about 6.28 to 4.71, and t = 1 now means the last
    // knot instead of the first.
    open.SetClosed(false);
    EXPECT_NEAR(open.GetLength(), 0.75f * 2.0f * 3.14159265f, 0.005f);
    ExpectNear(open.EvaluatePosition(1.0f), {0, -1, 0}, 1e-5f);
}

TEST(Spline, DegenerateSplines) {
    Spline none;
    EXPECT_EQ(none.Count(), 0);
    EXPECT_EQ(none.GetLength(), 0.0f);
    EXPECT_EQ(none.EvaluatePosition(0.5f), Vec3{});
    EXPECT_EQ(none.EvaluateTangent(0.5f), Vec3{});

    Spline one({{{2, 3, 0}, {}, {}}});
    EXPECT_EQ(one.EvaluatePosition(0.7f), Vec3(2, 3, 0));
    EXPECT_EQ(one.EvaluateTangent(0.7f), Vec3{});

    // Two knots in one place leave no length to divide by and no direction, so the position is the
    // shared point and the tangent is zero.
    Spline same({{{1, 1, 0}, {}, {}}, {{1, 1, 0}, {}, {}}});
    EXPECT_EQ(same.GetLength(), 0.0f);
    EXPECT_EQ(same.EvaluatePosition(0.5f), Vec3(1, 1, 0));
    EXPECT_EQ(same.EvaluateTangent(0.5f), Vec3{});

    Spline grown = one;
    grown.AddKnot({{2, 5, 0}, {}, {}});
    EXPECT_NEAR(grown.GetLength(), 2.0f, 1e-4f);
}

TEST(Spline, JsonForm) {
    Spline c = Circle();
    Spline back = engine::FromJson<Spline>(engine::ToJson(c));
    // Exact equality means the text must carry enough digits to give the same floats back.
    EXPECT_EQ(back.Knots(), c.Knots());
    EXPECT_TRUE(back.Closed());
    EXPECT_EQ(back.GetLength(), c.GetLength());

    // Fields may be left out: without z, handles or a closed flag this reads as an open straight
    // line.
    Spline hand = engine::FromJson<Spline>(R"({"knots":[{"position":{"x":0,"y":0}},{"position":{"x":2,"y":0}}]})");
    EXPECT_FALSE(hand.Closed());
    EXPECT_NEAR(hand.GetLength(), 2.0f, 1e-4f);
    EXPECT_THROW(engine::FromJson<Spline>(R"({"knots":[{"position":[0,0]}]})"), engine::JsonError);
}
