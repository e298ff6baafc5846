/*
 * Takes raw outlines through Clean, which returns a counter-clockwise ring, and then through
 * Triangulate, which returns a flat list with three points per triangle. Results are judged by
 * triangle count, winding and total area, so a different but equally valid split still passes. The
 * calls work on plain values and need no engine.
 */
#include "engine/physics/detail/PolygonTriangulator.hpp"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vec2;
using engine::physics_detail::PolygonTriangulator;

namespace {

// SignedArea2 gives twice the area, positive for counter-clockwise, hence the half. Checking each
// sign keeps a flipped triangle from cancelling out unnoticed in the sum.
float TrianglesArea(const std::vector<Vec2>& tris) {
    float sum = 0.0f;
    for (size_t i = 0; i + 2 < tris.size(); i += 3) {
        float a2 = PolygonTriangulator::SignedArea2({tris[i], tris[i + 1], tris[i + 2]});
        EXPECT_GT(a2, 0.0f) << "triangle " << i / 3 << " is not counter-clockwise";
        sum += a2 * 0.5f;
    }
    return sum;
}

TEST(PolygonTriangulatorTest, CleanDropsRepeatsAndStraightPointsAndWindsCounterClockwise) {
    // Clockwise square with a repeated corner and a point halfway along an edge.
    std::vector<Vec2> cw{{0, 0}, {0, 1}, {0, 1}, {1, 1}, {1, 0.5f}, {1, 0}, {0, 0.0001f}};
    // The second (0, 1) is a repeat, (1, 0.5) lies on the edge from (1, 1) to (1, 0), and the last
    // point is 0.0001 from the first, so four corners remain.
    auto out = PolygonTriangulator::Clean(cw, 0.005f);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_GT(PolygonTriangulator::SignedArea2(out), 0.0f);
    EXPECT_TRUE(PolygonTriangulator::IsConvex(out));
    EXPECT_TRUE(PolygonTriangulator::Clean({{0, 0}, {1, 0}, {2, 0}}, 0.005f).empty());
    EXPECT_TRUE(PolygonTriangulator::Clean({{0, 0}, {1, 0}, {NAN, 1}}, 0.005f).empty());
}

TEST(PolygonTriangulatorTest, ConcaveOutlinesSplitIntoTrianglesCoveringTheArea) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
        float area;
    };
    // Expected areas are worked out by hand: L is 3 x 1 plus 1 x 2, U is a 10 x 1 base plus two 1
    // x 1.5 arms. Star is listed clockwise, so Clean has to turn it round.
    std::vector<Case> cases{
        {"L", {{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}, 5.0f},
        {"U", {{-5, -0.5f}, {5, -0.5f}, {5, 2}, {4, 2}, {4, 0.5f}, {-4, 0.5f}, {-4, 2}, {-5, 2}}, 10.0f + 2.0f * 1.5f},
        {"Star", {{0, 3}, {1, 1}, {3, 0}, {1, -1}, {0, -3}, {-1, -1}, {-3, 0}, {-1, 1}}, 12.0f},
        {"Nonagon", {}, 0.0f},
    };
    for (int i = 0; i < 9; ++i) {
        float a = 2.0f * 3.14159265f * static_cast<float>(i) / 9.0f;
        cases.back().outline.push_back({std::cos(a), std::sin(a)});
    }
    cases.back().area = 0.5f * PolygonTriangulator::SignedArea2(cases.back().outline);
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto ccw = PolygonTriangulator::Clean(c.outline, 0.005f);
        auto tris = PolygonTriangulator::Triangulate(ccw);
        // Splitting n corners without adding points gives n - 2 triangles: the L has 6 corners, so
        // 4 triangles and 12 points.
        ASSERT_EQ(tris.size(), 3 * (ccw.size() - 2));
        EXPECT_NEAR(TrianglesArea(tris), c.area, 1e-3f);
    }
    EXPECT_FALSE(PolygonTriangulator::IsConvex(PolygonTriangulator::Clean(cases[0].outline, 0.005f)));
}

TEST(PolygonTriangulatorTest, SelfCrossingOutlineIsRefused) {
    // The edge from (3, 0) to (0, 1) crosses the closing edge at (0.3, 0.9). Clean keeps all four
    // corners; Triangulate is what refuses them, with an empty list.
    auto ccw = PolygonTriangulator::Clean({{0, 0}, {3, 0}, {0, 1}, {1, 3}}, 0.005f);
    ASSERT_EQ(ccw.size(), 4u);
    EXPECT_FALSE(PolygonTriangulator::IsSimple(ccw));
    EXPECT_TRUE(PolygonTriangulator::Triangulate(ccw).empty());
    EXPECT_TRUE(PolygonTriangulator::IsSimple({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}}));
}

} // namespace
