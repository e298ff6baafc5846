#pragma once
// The coin that flies from the frog into the coin counter after a pickup: a
// quadratic Bézier arc from just below the frog, over a raised and slightly
// random control point, to the counter's pivot on the interface canvas. The
// end follows the counter while the camera moves. It removes itself on the
// 121st frame of its life whatever happens (just after a 2-second flight at
// 60 frames per second).

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

class CoinCounterVisual;

class CollectedCoin : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Frames of life after which the coin removes itself.
    static constexpr int kLifeFrames = 121;

    /// Start of the flight.
    engine::Vec2 pointA;
    /// The counter's pivot ("Coin-Counter-Pivot").
    engine::Ref<engine::RectTransform> targetUI;
    /// Rise of the arc's control point.
    float height = 5.0f;
    /// Length of the flight (seconds).
    float duration = 2.0f;
    /// Largest random shift of the control point.
    float randomOffset = 1.0f;
    /// The interface canvas ("User-Interface").
    engine::Ref<engine::Canvas> canvas;
    engine::Ref<CoinCounterVisual> coinCounterVisual;

    /// Where the counter's pivot is in the world now, at depth 0.
    engine::Vec3 TargetWorldPosition() const;
    /// The arc's control point, fixed when the flight starts.
    engine::Vec3 controlPoint() const { return control_; }
    int buffer() const { return buffer_; }

    void Start() override;
    void LateUpdate() override;

private:
    void Fly();
    void Arrive();

    engine::Vec3 control_;
    int buffer_ = 0;
};

} // namespace game
