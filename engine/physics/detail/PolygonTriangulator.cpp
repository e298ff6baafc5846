/*
 * Cuts a polygon outline into triangles by ear clipping, and holds the checks and clean-up that go
 * with it. Clean turns a raw outline into distinct, counter-clockwise corners; IsConvex and
 * Triangulate both rely on that winding, because they read a left turn as a convex corner. Clean
 * and Triangulate report failure by returning an empty list, and nothing is kept between calls.
 */
#include "engine/physics/detail/PolygonTriangulator.hpp"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Turn at b going a -> b -> c: positive to the left.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return Cross(b - a, c - b); }

bool Collinear(Vec2 a, Vec2 b, Vec2 c) {
    // Scaling by both edge lengths makes this a limit on the sine of the turn angle, so the
    // polygon's size doesn't matter. A zero-length edge gives 0 <= 0 and counts as collinear.
    float scale = (b - a).Length() * (c - b).Length();
    return std::fabs(Turn(a, b, c)) <= 1e-6f * scale;
}

// Inside or on the edge of the counter-clockwise triangle abc.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// Segments pq and rs cross or touch.
bool SegmentsMeet(Vec2 p, Vec2 q, Vec2 r, Vec2 s) {
    float d1 = Cross(q - p, r - p), d2 = Cross(q - p, s - p);
    float d3 = Cross(s - r, p - r), d4 = Cross(s - r, q - r);
    // A proper crossing: each segment's ends lie strictly on opposite sides of the other.
    if (((d1 > 0.0f && d2 < 0.0f) || (d1 < 0.0f && d2 > 0.0f)) && ((d3 > 0.0f && d4 < 0.0f) || (d3 < 0.0f && d4 > 0.0f)))
        return true;
    auto onSegment = [](Vec2 a, Vec2 b, Vec2 x) {
        return std::min(a.x, b.x) <= x.x && x.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= x.y &&
               x.y <= std::max(a.y, b.y);
    };
    // A zero cross product only puts the point on the infinite line; the box test then decides
    // whether it lies within the segment.
    return (d1 == 0.0f && onSegment(p, q, r)) || (d2 == 0.0f && onSegment(p, q, s)) ||
           (d3 == 0.0f && onSegment(r, s, p)) || (d4 == 0.0f && onSegment(r, s, q));
}

} // namespace

bool PolygonTriangulator::IsSimple(const std::vector<Vec2>& pts) {
    size_t n = pts.size();
    // Compares each pair of edges that share no corner, since neighbouring edges always touch.
    // With four points that leaves 0-2 and 1-3.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue; // neighbours through the closing edge
            if (SegmentsMeet(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n])) return false;
        }
    return true;
}

// Twice the enclosed area, positive when counter-clockwise: the unit square gives 2.
float PolygonTriangulator::SignedArea2(const std::vector<Vec2>& outline) {
    float sum = 0.0f;
    for (size_t i = 0, n = outline.size(); i < n; ++i) sum += Cross(outline[i], outline[(i + 1) % n]);
    return sum;
}

std::vector<Vec2> PolygonTriangulator::Clean(const std::vector<Vec2>& outline, float minSpacing) {
    std::vector<Vec2> pts;
    pts.reserve(outline.size());
    float minSq = minSpacing * minSpacing;
    for (Vec2 p : outline) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        // Measured from the last point kept, not the last one read: with spacing 1, x = 0, 0.6,
        // 1.2 keeps 0 and 1.2.
        if (pts.empty() || (p - pts.back()).SqrLength() > minSq) pts.push_back(p);
    }
    while (pts.size() > 1 && (pts.front() - pts.back()).SqrLength() <= minSq) pts.pop_back();
    // Removing one collinear point can make its neighbour collinear: repeat.
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            size_t n = pts.size();
            if (Collinear(pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n])) {
                pts.erase(pts.begin() + static_cast<long>(i));
                changed = true;
                // Looks again at the point that slid into this slot. At 0 the unsigned index
                // wraps, and the loop's ++i brings it back to 0.
                --i;
            }
        }
    }
    if (pts.size() < 3) return {};
    if (SignedArea2(pts) < 0.0f) std::reverse(pts.begin(), pts.end());
    return pts;
}

bool PolygonTriangulator::IsConvex(const std::vector<Vec2>& ccw) {
    size_t n = ccw.size();
    if (n < 3) return false;
    // A straight corner gives 0 and fails too.
    for (size_t i = 0; i < n; ++i)
        if (Turn(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) <= 0.0f) return false;
    return true;
}

std::vector<Vec2> PolygonTriangulator::Triangulate(const std::vector<Vec2>& ccw) {
    std::vector<Vec2> out;
    if (ccw.size() < 3 || !IsSimple(ccw)) return out;
    std::vector<size_t> idx(ccw.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
    // Each pass clips one corner, so n points give n - 2 triangles: a pentagon yields 3, or 9
    // output points.
    while (idx.size() > 3) {
        size_t m = idx.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            Vec2 a = ccw[idx[(i + m - 1) % m]], b = ccw[idx[i]], c = ccw[idx[(i + 1) % m]];
            if (Turn(a, b, c) <= 0.0f) continue; // reflex corner: not an ear
            bool blocked = false;
            for (size_t j = 0; j < m && !blocked; ++j) {
                if (j == i || j == (i + 1) % m || j == (i + m - 1) % m) continue;
                Vec2 p = ccw[idx[j]];
                // InTriangle counts its corners as inside, so a point repeating one would block
                // the ear.
                if (p == a || p == b || p == c) continue;
                blocked = InTriangle(p, a, b, c);
            }
            if (blocked) continue;
            out.insert(out.end(), {a, b, c});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
        }
        if (!clipped) return {}; // no ear: the outline crosses itself
    }
    out.insert(out.end(), {ccw[idx[0]], ccw[idx[1]], ccw[idx[2]]});
    return out;
}

} // namespace engine::physics_detail
