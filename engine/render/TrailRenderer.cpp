/*
 * Keeps a time-ordered record of where the object has been and turns it into one world-space line
 * draw. LateUpdate appends to the back of points_ while DropOld trims the front, and CollectDraws
 * walks the record from the back, flattens it to XY and lets ShadeAlongLength build the ribbon.
 */
#include "engine/render/TrailRenderer.hpp"
#include "engine/content/ComponentRegistry.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/LineRenderer.hpp"

#include <algorithm>

namespace engine {

void TrailRenderer::SetColors(Color start, Color end) {
    gradient_.SetKeys({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

Vec3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<size_t>(index)].position;
}

// Stamps grow towards the back, so the loop can stop at the first point young enough: with time_ 5
// and now 12, stamps below 7 go and 7 itself stays.
void TrailRenderer::DropOld(float now) {
    while (!points_.empty() && now - points_.front().stamp > time_) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
    float now = Time::time();
    DropOld(now);
    // Ageing comes before this check, so a trail that has stopped emitting still shrinks away.
    if (!emitting_) return;
    Vec3 here = transform().position();
    if (points_.empty() || Vec3::Distance(points_.back().position, here) >= minVertexDistance_)
        points_.push_back({here, now});
}

void TrailRenderer::CollectDraws(std::vector<DrawCommandData>& out) {
    // Newest first: the ribbon starts at the object.
    std::vector<Vec2> pts;
    pts.reserve(points_.size() + 1);
    Vec2 head = transform().position().XY();
    // Without this point the ribbon starts at the newest recorded one and no longer follows the
    // object.
    if (emitting_) pts.push_back(head);
    // Neighbours with equal XY are merged, for instance after a move in z alone, so no segment has
    // zero length.
    for (auto it = points_.rbegin(); it != points_.rend(); ++it)
        if (pts.empty() || !(it->position.XY() == pts.back())) pts.push_back(it->position.XY());
    if (pts.size() < 2) return;
    LineDraw d;
    d.space = DrawSpace::World;
    d.material = sharedMaterial();
    ShadeAlongLength(pts, gradient_, startWidth_ * widthMultiplier_, endWidth_ * widthMultiplier_, d);
    out.push_back(std::move(d));
}

} // namespace engine

DAYLILY_COMPONENT(engine::TrailRenderer) {
    d.Field("material", &engine::Renderer::material_);
    d.Field("sortingLayer", &engine::Renderer::sortingLayer_);
    d.Field("sortingOrder", &engine::Renderer::sortingOrder_);
    d.Field("time", &engine::TrailRenderer::time_);
    d.Field("minVertexDistance", &engine::TrailRenderer::minVertexDistance_);
    d.Field("emitting", &engine::TrailRenderer::emitting_);
    d.Field("startWidth", &engine::TrailRenderer::startWidth_);
    d.Field("endWidth", &engine::TrailRenderer::endWidth_);
    d.Field("widthMultiplier", &engine::TrailRenderer::widthMultiplier_);
    d.Field("colorGradient", &engine::TrailRenderer::gradient_);
}
