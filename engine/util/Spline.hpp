#pragma once
// A path through control points (knots) in the owner's local space, open or
// closed, made of cubic Bezier segments. Each knot carries two tangents relative
// to its position: the segment leaving knot i has the control points
//   p[i], p[i] + tangentOut[i], p[i+1] + tangentIn[i+1], p[i+1]
// (a smooth knot has tangentIn = -tangentOut; zero tangents give straight lines
// between knots). A closed spline adds the segment from the last knot back to the first.
//
// The parameter t in 0..1 is the normalised arc length: t = 0.5 is half-way along
// the path's length, so a follower moving t at a constant rate moves at constant
// speed, and speed / GetLength() converts world units per second into t per
// second. t outside 0..1 is clamped. Arc length comes from a table of
// kSamplesPerSegment chords per segment, rebuilt whenever the knots change.
//
// JSON form: {"closed":false,"knots":[{"position":{"x":0,"y":0,"z":0},
//             "tangentIn":{...},"tangentOut":{...}}, ...]} (tangents default to zero).

#include "engine/core/Vector.hpp"
#include "engine/util/Json.hpp"

#include <vector>

namespace engine {

struct SplineKnot {
    Vec3 position;
    Vec3 tangentIn;  // towards the previous knot, relative to position
    Vec3 tangentOut; // towards the next knot, relative to position
    constexpr bool operator==(const SplineKnot&) const = default;
};
DAYLILY_JSON_RECORD(SplineKnot, position, tangentIn, tangentOut)

class Spline {
public:
    static constexpr int kSamplesPerSegment = 64;

    Spline() = default;
    explicit Spline(std::vector<SplineKnot> knots, bool closed = false);
    /// A smooth path through the points (Catmull-Rom tangents turned into Bezier ones).
    static Spline FromPoints(const std::vector<Vec3>& points, bool closed = false);

    /// The number of control points.
    int Count() const { return static_cast<int>(knots_.size()); }
    bool Closed() const { return closed_; }
    void SetClosed(bool closed);
    const std::vector<SplineKnot>& Knots() const { return knots_; }
    void SetKnots(std::vector<SplineKnot> knots);
    void AddKnot(const SplineKnot& knot);

    /// The point at arc-length fraction t. No knots: the origin; one knot: that knot.
    Vec3 EvaluatePosition(float t) const;
    /// The unit direction of travel at t (towards growing t). Zero when the path has
    /// no length. Where a knot's zero tangents stop the curve's own derivative, the
    /// direction comes from the curve just around the point.
    Vec3 EvaluateTangent(float t) const;
    /// The path's length in local units (closing segment included when closed).
    float GetLength() const { return length_; }

private:
    struct Segment {
        Vec3 p0, p1, p2, p3;
        Vec3 Point(float u) const;
        Vec3 Derivative(float u) const;
    };

    int SegmentCount() const;
    Segment SegmentAt(int index) const;
    /// The segment and its own parameter u for arc-length fraction t.
    void Locate(float t, int& segment, float& u) const;
    void Rebuild();

    std::vector<SplineKnot> knots_;
    bool closed_ = false;
    std::vector<float> cumulative_; // arc length at every sample, from 0 to length_
    float length_ = 0.0f;
};

void to_json(JsonValue& json, const Spline& spline);
void from_json(const JsonValue& json, Spline& spline);

} // namespace engine
