/*
 * Maps a collider's outline into body space, tests it there and creates Box2D fixtures from what
 * passes. Build branches on the shape kind: a circle makes one fixture, a polygon one or several,
 * an edge list one per usable segment. FixtureMaker gives them all the same material, sensor flag
 * and id, and collects the pointers Build returns. A shape that fails a test is logged through
 * Refuse and yields an empty result.
 */
#include "engine/physics/detail/ShapeBuilder.hpp"

#include "engine/core/Log.hpp"
#include "engine/physics/detail/PolygonTriangulator.hpp"

#include <cmath>

namespace engine::physics_detail {

namespace {

// Smallest area Box2D's mass computation copes with; the edge length limit is its weld distance.
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }

struct FixtureMaker {
    b2Body& body;
    bool trigger;
    uint32_t id;
    std::vector<b2Fixture*> out;

    void Add(const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        def.density = 1.0f; // mass is set from the body's field, density only spreads it
        def.friction = ShapeBuilder::kFriction;
        def.restitution = 0.0f;
        def.isSensor = trigger;
        def.userData.pointer = id;
        // CreateFixture clones the shape, so the callers' stack-local shapes may die right after.
        // The body owns the fixture; out only holds plain pointers.
        out.push_back(body.CreateFixture(&def));
    }

    bool AddPolygon(const std::vector<Vec2>& pts) {
        if (pts.size() < 3 || pts.size() > b2_maxPolygonVertices) return false;
        if (std::fabs(PolygonTriangulator::SignedArea2(pts)) * 0.5f < kMinArea) return false;
        b2Vec2 verts[b2_maxPolygonVertices];
        for (size_t i = 0; i < pts.size(); ++i) verts[i] = ToB2(pts[i]);
        b2PolygonShape poly;
        poly.Set(verts, static_cast<int32>(pts.size()));
        Add(poly);
        return true;
    }
};

void Refuse(const std::string& owner, const char* why) {
    Log::Warning("A collider on '{0}' takes no part in physics: {1}.", owner, why);
}

} // namespace

std::vector<b2Fixture*> ShapeBuilder::Build(b2Body& body, const ColliderShape& shape, const ShapeFrame& frame,
                                            bool trigger, uint32_t id, const std::string& owner) {
    FixtureMaker maker{body, trigger, id, {}};
    switch (shape.kind) {
    case ColliderShape::Kind::None:
        break;
    case ColliderShape::Kind::Circle: {
        // A circle cannot become an ellipse, so uneven scale takes the longer axis: radius 0.5
        // under scale (2, 1) with unrotated axes gives 1.0.
        float radius = shape.radius * frame.RadiusScale();
        Vec2 center = frame.Map(shape.center);
        // Tested before the size check, because NaN < b2_linearSlop is false and would let the
        // radius through.
        if (!std::isfinite(radius) || !std::isfinite(center.x) || !std::isfinite(center.y)) {
            Refuse(owner, "its radius or centre is not a number");
        } else if (radius < b2_linearSlop) {
            Refuse(owner, "its circle's radius is below 0.005 world units");
        } else {
            b2CircleShape circle;
            circle.m_p = ToB2(center);
            circle.m_radius = radius;
            maker.Add(circle);
        }
        break;
    }
    case ColliderShape::Kind::Polygon: {
        std::vector<Vec2> mapped;
        mapped.reserve(shape.points.size());
        for (Vec2 p : shape.points) mapped.push_back(frame.Map(p));
        // Cleaning runs on mapped points so that spacing is measured in body units: points 0.01
        // apart under scale 0.1 land 0.001 apart and one is dropped. A mirrored scale reverses the
        // winding, which Clean turns counter-clockwise again for the steps below.
        std::vector<Vec2> outline = PolygonTriangulator::Clean(mapped, b2_linearSlop);
        if (outline.size() < 3 || std::fabs(PolygonTriangulator::SignedArea2(outline)) * 0.5f < kMinArea) {
            Refuse(owner, "its outline has no area (fewer than three distinct, non-collinear points)");
            break;
        }
        if (!PolygonTriangulator::IsSimple(outline)) {
            Refuse(owner, "its outline crosses itself");
            break;
        }
        // One fixture when Box2D can hold the outline whole. A convex outline of nine points still
        // goes on to the triangles.
        if (PolygonTriangulator::IsConvex(outline) && outline.size() <= b2_maxPolygonVertices) {
            maker.AddPolygon(outline);
            break;
        }
        std::vector<Vec2> tris = PolygonTriangulator::Triangulate(outline);
        if (tris.empty()) {
            Refuse(owner, "its outline could not be split into triangles");
            break;
        }
        for (size_t i = 0; i + 2 < tris.size(); i += 3) {
            std::vector<Vec2> tri{tris[i], tris[i + 1], tris[i + 2]};
            // Slivers are skipped: they add nothing to the outline and Box2D cannot weigh them.
            if ((tri[1] - tri[0]).Length() <= b2_linearSlop || (tri[2] - tri[1]).Length() <= b2_linearSlop ||
                (tri[0] - tri[2]).Length() <= b2_linearSlop)
                continue;
            maker.AddPolygon(tri);
        }
        // No fixtures here means each triangle had a short side above or too small an area in
        // AddPolygon.
        if (maker.out.empty()) Refuse(owner, "its outline is too thin");
        break;
    }
    case ColliderShape::Kind::Edges: {
        std::vector<Vec2> mapped;
        mapped.reserve(shape.points.size());
        bool finite = true;
        for (Vec2 p : shape.points) {
            mapped.push_back(frame.Map(p));
            finite = finite && std::isfinite(mapped.back().x) && std::isfinite(mapped.back().y);
        }
        if (!finite) {
            Refuse(owner, "some of its edge points are not numbers");
            break;
        }
        // An open chain: three points give at most two edges, and the last point is not joined to
        // the first. Writing i + 1 < size() copes with an empty list, where size() - 1 would wrap
        // around.
        for (size_t i = 0; i + 1 < mapped.size(); ++i) {
            if ((mapped[i + 1] - mapped[i]).Length() <= b2_linearSlop) continue;
            b2EdgeShape edge;
            edge.SetTwoSided(ToB2(mapped[i]), ToB2(mapped[i + 1])); // solid from both sides
            maker.Add(edge);
        }
        if (maker.out.empty()) Refuse(owner, "an edge needs two points at least 0.005 world units apart");
        break;
    }
    }
    // A member of a local is not moved implicitly, so without std::move the vector would be
    // copied.
    return std::move(maker.out);
}

} // namespace engine::physics_detail
