/*
 * Stores knots with a table of running chord lengths, and answers position and direction queries
 * by distance along the path. Every change of the knots or of closedness ends in Rebuild, which
 * refills the table from the current segments. A query hands its t to Locate, which looks the
 * distance up in the table and returns a segment with a local u, and the Bezier formulas are
 * evaluated there.
 */
#include "engine/util/Spline.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Lengths up to this count as zero, for a single vector and for the whole path alike.
constexpr float kTinyLength = 1e-6f;

Vec3 Normalized(Vec3 v) {
    float len = v.Length();
    return len > kTinyLength ? v / len : Vec3{};
}
} // namespace

Vec3 Spline::Segment::Point(float u) const {
    float v = 1.0f - u;
    return p0 * (v * v * v) + p1 * (3.0f * v * v * u) + p2 * (3.0f * v * u * u) + p3 * (u * u * u);
}

Vec3 Spline::Segment::Derivative(float u) const {
    float v = 1.0f - u;
    return (p1 - p0) * (3.0f * v * v) + (p2 - p1) * (6.0f * v * u) + (p3 - p2) * (3.0f * u * u);
}

Spline::Spline(std::vector<SplineKnot> knots, bool closed) : knots_(std::move(knots)), closed_(closed) {
    Rebuild();
}

Spline Spline::FromPoints(const std::vector<Vec3>& points, bool closed) {
    std::vector<SplineKnot> knots;
    int n = static_cast<int>(points.size());
    for (int i = 0; i < n; ++i) {
        Vec3 prev = points[i];
        Vec3 next = points[i];
        if (closed && n > 1) {
            prev = points[(i + n - 1) % n];
            next = points[(i + 1) % n];
        } else {
            if (i > 0) prev = points[i - 1];
            if (i + 1 < n) next = points[i + 1];
        }
        // Catmull-Rom tangent (next - prev) / 2 per unit of knot parameter; a Bezier
        // handle is a third of it. At an open end the one neighbour stands in for both.
        bool end = !closed && (i == 0 || i + 1 == n);
        // For open points at x = 0, 6, 12 the middle handle is 12 / 6 = 2 and the first is 6 / 3 =
        // 2. A lone point has prev equal to next, so its handles are zero.
        Vec3 handle = (next - prev) / (end ? 3.0f : 6.0f);
        knots.push_back({points[i], -handle, handle});
    }
    return Spline(std::move(knots), closed);
}

void Spline::SetClosed(bool closed) {
    closed_ = closed;
    Rebuild();
}

void Spline::SetKnots(std::vector<SplineKnot> knots) {
    knots_ = std::move(knots);
    Rebuild();
}

void Spline::AddKnot(const SplineKnot& knot) {
    knots_.push_back(knot);
    Rebuild();
}

int Spline::SegmentCount() const {
    int n = Count();
    if (n < 2) return 0;
    return closed_ ? n : n - 1;
}

Spline::Segment Spline::SegmentAt(int index) const {
    const SplineKnot& a = knots_[index];
    // The wrap takes effect for the closing segment, whose end is knot 0.
    const SplineKnot& b = knots_[(index + 1) % knots_.size()];
    return {a.position, a.position + a.tangentOut, b.position + b.tangentIn, b.position};
}

void Spline::Rebuild() {
    cumulative_.clear();
    length_ = 0.0f;
    int segments = SegmentCount();
    if (segments == 0) return;
    // One entry per sample plus the leading 0: two segments give 129 entries.
    cumulative_.reserve(static_cast<size_t>(segments) * kSamplesPerSegment + 1);
    cumulative_.push_back(0.0f);
    double total = 0.0; // summed in double so long paths do not lose the small chords
    for (int s = 0; s < segments; ++s) {
        Segment seg = SegmentAt(s);
        Vec3 previous = seg.p0;
        for (int j = 1; j <= kSamplesPerSegment; ++j) {
            Vec3 point = seg.Point(static_cast<float>(j) / kSamplesPerSegment);
            total += Vec3::Distance(previous, point);
            cumulative_.push_back(static_cast<float>(total));
            previous = point;
        }
    }
    length_ = static_cast<float>(total);
}

// Needs at least one segment, which both callers check first; with none, the segment index would
// come out as -1.
void Spline::Locate(float t, int& segment, float& u) const {
    int segments = SegmentCount();
    // NaN is tested apart because clamp would let it through to the integer conversion below.
    t = std::isnan(t) ? 0.0f : std::clamp(t, 0.0f, 1.0f);
    float sample; // position in the sample table, 0 .. samples
    int samples = segments * kSamplesPerSegment;
    if (length_ <= kTinyLength) {
        sample = t * samples; // no length to measure: spread t evenly over the knots
    } else {
        float distance = t * length_;
        // Finds the first entry beyond distance. The table starts at 0 and distance is never
        // negative, so k is at least 1 and k - 1 is a valid index. At t = 1 no entry is larger,
        // and the end of the table is used.
        auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), distance);
        if (it == cumulative_.end()) {
            sample = static_cast<float>(samples);
        } else {
            int k = static_cast<int>(it - cumulative_.begin()); // cumulative_[k-1] <= distance < cumulative_[k]
            float span = cumulative_[k] - cumulative_[k - 1];
            float fraction = span > 0.0f ? (distance - cumulative_[k - 1]) / span : 0.0f;
            sample = static_cast<float>(k - 1) + fraction;
        }
    }
    // Sample 96 gives 96 / 64 = 1.5, so segment 1 with u = 0.5. The end of a two-segment path
    // gives 128 / 64 = 2, which is held to segment 1 with u = 1.
    segment = std::min(static_cast<int>(sample / kSamplesPerSegment), segments - 1);
    u = std::clamp(sample / kSamplesPerSegment - static_cast<float>(segment), 0.0f, 1.0f);
}

Vec3 Spline::EvaluatePosition(float t) const {
    if (knots_.empty()) return {};
    if (SegmentCount() == 0) return knots_.front().position;
    int segment = 0;
    float u = 0.0f;
    Locate(t, segment, u);
    return SegmentAt(segment).Point(u);
}

Vec3 Spline::EvaluateTangent(float t) const {
    if (SegmentCount() == 0 || length_ <= kTinyLength) return {};
    int segment = 0;
    float u = 0.0f;
    Locate(t, segment, u);
    Segment seg = SegmentAt(segment);
    Vec3 direction = Normalized(seg.Derivative(u));
    if (direction == Vec3{}) {
        constexpr float h = 1e-3f;
        // A short chord around u, cut off at the segment's ends, so at u = 0 it runs from 0 to
        // 0.001.
        direction = Normalized(seg.Point(std::min(u + h, 1.0f)) - seg.Point(std::max(u - h, 0.0f)));
    }
    // Last resort when even that chord is too short to measure: the straight line across the
    // segment.
    if (direction == Vec3{}) direction = Normalized(seg.p3 - seg.p0);
    return direction;
}

void to_json(JsonValue& json, const Spline& spline) {
    json = JsonValue::object();
    json["closed"] = spline.Closed();
    json["knots"] = ToJsonValue(spline.Knots());
}

void from_json(const JsonValue& json, Spline& spline) {
    json_detail::RequireObject(json, "Spline");
    bool closed = false;
    std::vector<SplineKnot> knots;
    json_detail::ReadField(json, "closed", closed);
    json_detail::ReadField(json, "knots", knots);
    // Going through the constructor rebuilds the length table for the knots just read.
    spline = Spline(std::move(knots), closed);
}

} // namespace engine
