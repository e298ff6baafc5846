#pragma once
// The coin counter on the screen. Each collected coin slides it in (it slides
// out again `returnDelay` seconds after the last coin's flight began), and
// each arriving coin squashes it a little more, up to `maxScaleX` by
// `minScaleY` of its own scale, and flashes it white.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Vector.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

namespace game {

class CoinCounterVisual : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Length of each slide (seconds).
    static constexpr float kSlideSeconds = 0.5f;
    /// What each coin adds to the squash (fraction of the counter's scale).
    static constexpr float kSquashStep = 0.05f;

    engine::Ref<engine::RectTransform> coinCounterTransform;
    /// Local x while hidden and while shown.
    float positionA = 0.0f;
    float positionB = 0.0f;
    float returnDelay = 2.0f;
    float animationDuration = 0.1f;
    float maxScaleX = 1.25f;
    float minScaleY = 0.8f;
    /// White image over the counter (a child named "FlashOverlay").
    engine::Ref<engine::Image> flashOverlay;
    bool isVisible = false;

    /// Slides the counter in and (re)starts the wait before it slides out.
    void MoveToPositionB();
    /// Slides the counter out.
    void MoveToPositionA();
    /// Squashes the counter one step further and flashes it.
    void AnimateCoinCounter();

    engine::Vec3 originalScale() const { return originalScale_; }
    float currentScaleX() const { return currentScaleX_; }
    float currentScaleY() const { return currentScaleY_; }

    void Awake() override;

private:
    engine::Routine ReturnLater();
    void Flash();

    engine::Vec3 originalScale_ = engine::Vec3::One();
    float currentScaleX_ = 1.0f;
    float currentScaleY_ = 1.0f;
    engine::TweenHandle moveBackTween_;
    engine::RoutineHandle pendingReturn_;
};

} // namespace game
