/*
 * Turns a list of points into one world-space line draw command. CollectDraws converts the stored
 * points with WorldPoints, then ShadeAlongLength fills the command with a colour and a width for
 * each point, and the result is appended to the caller's list. ShadeAlongLength is a free function
 * that needs no component, so other code with a list of points can share it. The block at the end
 * registers the fields under names.
 */
#include "engine/render/LineRenderer.hpp"
#include "engine/content/ComponentRegistry.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count becomes 0 first, since casting it to size_t would ask for an enormous
    // array.
    positions_.resize(static_cast<size_t>(count < 0 ? 0 : count));
}

Vec3 LineRenderer::GetPosition(int index) const {
    // A bad index reads as a default Vec3 without a warning, unlike SetPosition.
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::Warning("LineRenderer on '{0}': position index {1} is outside 0..{2}.",
                     gameObject() ? gameObject()->name() : std::string(), index, positionCount() - 1);
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

void LineRenderer::SetColors(Color start, Color end) {
    // Colour and alpha have separate key lists, so both get keys at 0 and 1. This replaces the
    // whole gradient, and any keys in between are lost, also through SetStartColor and
    // SetEndColor.
    gradient_.SetKeys({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

std::vector<Vec2> LineRenderer::WorldPoints() const {
    std::vector<Vec2> points;
    points.reserve(positions_.size());
    // Points are transformed as Vec3 and lose z only afterwards. With no game object there is no
    // transform to apply, so they pass through unchanged.
    for (const Vec3& p : positions_)
        points.push_back(useWorldSpace_ || !gameObject() ? p.XY() : transform().TransformPoint(p).XY());
    return points;
}

void ShadeAlongLength(const std::vector<Vec2>& points, const Gradient& gradient, float startWidth,
                      float endWidth, LineDraw& out) {
    out.points = points;
    out.colors.resize(points.size());
    out.widths.resize(points.size());
    float total = 0.0f;
    // The full length has to be known before any point's fraction can be worked out. For points at
    // x = 0, 1 and 4 the total is 4 and the fractions are 0, 0.25 and 1; widths from 1 to 3 then
    // give 1, 1.5 and 3.
    for (size_t i = 1; i < points.size(); ++i) total += Vec2::Distance(points[i - 1], points[i]);
    float run = 0.0f;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i > 0) run += Vec2::Distance(points[i - 1], points[i]);
        // A line of zero length still spreads its colours by index.
        float f = total > 0.0f ? run / total
                               : (points.size() > 1 ? static_cast<float>(i) / static_cast<float>(points.size() - 1) : 0.0f);
        out.colors[i] = gradient.Evaluate(f);
        out.widths[i] = startWidth + (endWidth - startWidth) * f;
    }
}

void LineRenderer::CollectDraws(std::vector<DrawCommandData>& out) {
    // Fewer than two points make no segment, so no command is added.
    if (positions_.size() < 2) return;
    LineDraw d;
    d.space = DrawSpace::World;
    d.loop = loop_;
    d.material = sharedMaterial();
    ShadeAlongLength(WorldPoints(), gradient_, startWidth_ * widthMultiplier_, endWidth_ * widthMultiplier_, d);
    out.push_back(std::move(d));
}

} // namespace engine

DAYLILY_COMPONENT(engine::LineRenderer) {
    d.Field("material", &engine::Renderer::material_);
    d.Field("sortingLayer", &engine::Renderer::sortingLayer_);
    d.Field("sortingOrder", &engine::Renderer::sortingOrder_);
    d.Field("positions", &engine::LineRenderer::positions_);
    d.Field("useWorldSpace", &engine::LineRenderer::useWorldSpace_);
    d.Field("loop", &engine::LineRenderer::loop_);
    d.Field("startWidth", &engine::LineRenderer::startWidth_);
    d.Field("endWidth", &engine::LineRenderer::endWidth_);
    d.Field("widthMultiplier", &engine::LineRenderer::widthMultiplier_);
    d.Field("colorGradient", &engine::LineRenderer::gradient_);
}
