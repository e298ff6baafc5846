#pragma once
// A polyline through a list of points, in world space or in the object's own
// space. Width runs from startWidth to endWidth along the line's length (times
// widthMultiplier); colour follows colorGradient along the length, which
// startColor / endColor set as a two-key gradient.

#include "engine/content/ContentAccess.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/util/Gradient.hpp"

#include <vector>

namespace engine {

class LineRenderer : public Renderer {
public:
    int positionCount() const { return static_cast<int>(positions_.size()); }
    /// Grows with points at the origin or drops points from the end.
    void SetPositionCount(int count);
    Vec3 GetPosition(int index) const;
    /// Ignored (with a warning) for an index outside 0..positionCount-1.
    void SetPosition(int index, Vec3 position);
    void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
    const std::vector<Vec3>& positions() const { return positions_; }

    bool useWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }

    float startWidth() const { return startWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float w) { endWidth_ = w; }
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float m) { widthMultiplier_ = m; }

    Color startColor() const { return gradient_.Evaluate(0.0f); }
    Color endColor() const { return gradient_.Evaluate(1.0f); }
    /// Sets the start colour, keeping the end colour (a two-key gradient).
    void SetStartColor(Color c) { SetColors(c, endColor()); }
    void SetEndColor(Color c) { SetColors(startColor(), c); }
    void SetColors(Color start, Color end);
    const Gradient& colorGradient() const { return gradient_; }
    void SetColorGradient(Gradient g) { gradient_ = std::move(g); }

    /// The points in world space, as drawn.
    std::vector<Vec2> WorldPoints() const;

    void CollectDraws(std::vector<DrawCommandData>& out) override;
    DAYLILY_REGISTERED_TYPE_NAME

private:
    DAYLILY_CONTENT_ACCESS
    std::vector<Vec3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 1.0f;
    float endWidth_ = 1.0f;
    float widthMultiplier_ = 1.0f;
    Gradient gradient_;
};

/// Per-point colours and widths of a polyline by the fraction of its length
/// (0 at the first point), for lines and trails alike.
void ShadeAlongLength(const std::vector<Vec2>& points, const Gradient& gradient, float startWidth,
                      float endWidth, LineDraw& out);

} // namespace engine
