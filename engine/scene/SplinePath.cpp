#include "engine/scene/SplinePath.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kTiny = 1e-6f;
// Samples per knot when a stretched path's world length has to be measured.
constexpr int kStretchedSamplesPerKnot = Spline::kSamplesPerSegment;

Vec3 Unit(Vec3 v) {
    float len = v.Length();
    return len > kTiny ? v / len : Vec3{};
}
} // namespace

Vec3 SplinePath::EvaluatePosition(float t) const { return transform().TransformPoint(spline.EvaluatePosition(t)); }

Vec3 SplinePath::EvaluateTangent(float t) const {
    Vec3 local = spline.EvaluateTangent(t);
    if (local == Vec3{}) return {};
    // The transform is affine, so the image of a direction is the difference of
    // two mapped points; a mirrored or stretched object bends it as it should.
    Vec3 p = spline.EvaluatePosition(t);
    const Transform& tr = transform();
    return Unit(tr.TransformPoint(p + local) - tr.TransformPoint(p));
}

float SplinePath::GetLength() const {
    Vec3 s = transform().lossyScale();
    float sx = std::abs(s.x), sy = std::abs(s.y), sz = std::abs(s.z);
    bool flat = true;
    for (const SplineKnot& k : spline.Knots())
        flat = flat && k.position.z == 0.0f && k.tangentIn.z == 0.0f && k.tangentOut.z == 0.0f;
    // A uniform scale keeps the shape: the length scales with it exactly.
    if (sx == sy && (flat || sx == sz)) return spline.GetLength() * sx;
    int samples = std::max(1, spline.Count()) * kStretchedSamplesPerKnot;
    float length = 0.0f;
    Vec3 previous = EvaluatePosition(0.0f);
    for (int i = 1; i <= samples; ++i) {
        Vec3 next = EvaluatePosition(static_cast<float>(i) / static_cast<float>(samples));
        length += (next - previous).Length();
        previous = next;
    }
    return length;
}

} // namespace engine

DAYLILY_COMPONENT(engine::SplinePath) { d.Field("spline", &engine::SplinePath::spline); }
