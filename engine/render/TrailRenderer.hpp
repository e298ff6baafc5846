#pragma once
// A ribbon behind a moving object: every frame (LateUpdate) while `emitting`,
// the object's world position is added when it is at least minVertexDistance
// from the last point; points older than `time` seconds (game time) drop off.
// The ribbon runs from the object (start width and colour) to the oldest point
// (end width and colour).

#include "engine/content/ContentAccess.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/util/Gradient.hpp"

#include <deque>

namespace engine {

class TrailRenderer : public Renderer {
public:
    float time() const { return time_; }
    void SetTime(float seconds) { time_ = seconds; }
    float minVertexDistance() const { return minVertexDistance_; }
    void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
    bool emitting() const { return emitting_; }
    void SetEmitting(bool emitting) { emitting_ = emitting; }

    float startWidth() const { return startWidth_; }
    void SetStartWidth(float w) { startWidth_ = w; }
    float endWidth() const { return endWidth_; }
    void SetEndWidth(float w) { endWidth_ = w; }
    float widthMultiplier() const { return widthMultiplier_; }
    void SetWidthMultiplier(float m) { widthMultiplier_ = m; }
    Color startColor() const { return gradient_.Evaluate(0.0f); }
    Color endColor() const { return gradient_.Evaluate(1.0f); }
    void SetColors(Color start, Color end);
    const Gradient& colorGradient() const { return gradient_; }
    void SetColorGradient(Gradient g) { gradient_ = std::move(g); }

    /// Removes every point.
    void Clear() { points_.clear(); }
    /// Recorded points, oldest first (the object's current position is not among them).
    int positionCount() const { return static_cast<int>(points_.size()); }
    Vec3 GetPosition(int index) const;

    void LateUpdate() override;
    void CollectDraws(std::vector<DrawCommandData>& out) override;
    DAYLILY_REGISTERED_TYPE_NAME

private:
    DAYLILY_CONTENT_ACCESS
    struct Point {
        Vec3 position;
        float stamp;
    };
    void DropOld(float now);

    float time_ = 5.0f;
    float minVertexDistance_ = 0.1f;
    bool emitting_ = true;
    float startWidth_ = 1.0f;
    float endWidth_ = 0.0f;
    float widthMultiplier_ = 1.0f;
    Gradient gradient_;
    std::deque<Point> points_;
};

} // namespace engine
