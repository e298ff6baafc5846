#pragma once
// Outline clean-up and splitting for polygon colliders: Box2D takes convex
// polygons of at most 8 vertices, designers draw any simple outline.

#include "engine/core/Vector.hpp"

#include <vector>

namespace engine::physics_detail {

class PolygonTriangulator {
public:
    /// Twice the signed area: positive for counter-clockwise outlines.
    static float SignedArea2(const std::vector<Vec2>& outline);
    /// Drops points closer than `minSpacing` to the previous one and points on
    /// a straight line through their neighbours, and winds the outline
    /// counter-clockwise.
    static std::vector<Vec2> Clean(const std::vector<Vec2>& outline, float minSpacing);
    /// No two edges meet except neighbours at their shared corner.
    static bool IsSimple(const std::vector<Vec2>& outline);
    /// For a counter-clockwise outline without repeated or collinear points.
    static bool IsConvex(const std::vector<Vec2>& ccw);
    /// Ear clipping of a counter-clockwise simple outline: the triangles, three
    /// points each, counter-clockwise. Empty when the outline crosses itself.
    static std::vector<Vec2> Triangulate(const std::vector<Vec2>& ccw);
};

} // namespace engine::physics_detail
