/*
 * Animates the on-screen coin counter in two independent parts. MoveToPositionB slides it in and
 * starts a wait that ends in MoveToPositionA, which slides it out; a further call restarts that
 * wait. AnimateCoinCounter squashes the counter, lets it spring back and calls Flash to fade the
 * overlay images in and out. Awake has to run first, because it records the resting scale that the
 * squash returns to. Tween callbacks hold Refs and test them, since the objects may be gone when a
 * tween ends.
 */
#include "game/pickups/CoinCounterVisual.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "engine/tween/Tweens.hpp"

#include <algorithm>

namespace game {

void CoinCounterVisual::Awake() {
    if (engine::RectTransform* counter = coinCounterTransform.Get()) {
        originalScale_ = counter->transform().localScale();
        engine::Vec3 p = counter->transform().localPosition();
        // Only x changes, so the counter starts hidden at its own height and depth.
        counter->transform().SetLocalPosition({positionA, p.y, p.z});
    }
    currentScaleX_ = originalScale_.x;
    currentScaleY_ = originalScale_.y;
    engine::Image* overlay = flashOverlay.Get();
    // Checked last, so a missing overlay costs the squash and flash but the counter still slides.
    if (!overlay) {
        engine::Log::Error("Flash overlay not found. Ensure there's a child Image named 'FlashOverlay'.");
        return;
    }
    overlay->color = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};
    overlay->gameObject()->SetActive(false);
}

void CoinCounterVisual::MoveToPositionB() {
    // Cancelling the earlier wait makes the delay count from the latest call: with a returnDelay
    // of 2, calls at 0 and 1.5 seconds start the slide out at 3.5.
    StopRoutine(pendingReturn_);
    // A slide out still in progress would pull against the new slide in, and its completion would
    // clear isVisible while the counter is showing.
    moveBackTween_.Kill();
    isVisible = true;
    if (engine::RectTransform* counter = coinCounterTransform.Get())
        engine::Tweens::LocalMoveX(*counter->gameObject(), positionB, kSlideSeconds).SetEase(engine::Ease::OutSine);
    pendingReturn_ = StartRoutine(ReturnLater());
}

engine::Routine CoinCounterVisual::ReturnLater() {
    co_await engine::WaitSeconds{returnDelay};
    MoveToPositionA();
}

void CoinCounterVisual::MoveToPositionA() {
    engine::RectTransform* counter = coinCounterTransform.Get();
    if (!counter) {
        isVisible = false;
        return;
    }
    engine::Ref<CoinCounterVisual> self(this);
    moveBackTween_ = engine::Tweens::LocalMoveX(*counter->gameObject(), positionA, kSlideSeconds)
                         .SetEase(engine::Ease::InSine)
                         .OnComplete([self] {
                             // Cleared only when the slide out has finished, so the counter counts
                             // as visible while it is still moving away.
                             if (CoinCounterVisual* visual = self.Get()) visual->isVisible = false;
                         });
}

void CoinCounterVisual::AnimateCoinCounter() {
    if (!flashOverlay) return;
    // At a resting scale of 1, the first coin gives 1.05 by 0.95 and the next, if it arrives
    // before the reset, 1.10 by 0.90. The limits stop the growth at maxScaleX and the shrinking at
    // minScaleY.
    currentScaleX_ = std::min(currentScaleX_ + kSquashStep, maxScaleX);
    currentScaleY_ = std::max(currentScaleY_ - kSquashStep, minScaleY);
    if (engine::RectTransform* counter = coinCounterTransform.Get()) {
        engine::GameObject* target = counter->gameObject();
        const engine::Vec3 initial = originalScale_;
        const float duration = animationDuration;
        engine::Ref<CoinCounterVisual> self(this);
        engine::Ref<engine::GameObject> targetRef(target);
        engine::Tweens::Scale(*target, {currentScaleX_ * initial.x, currentScaleY_ * initial.y, initial.z}, duration)
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([self, targetRef, initial, duration] {
                engine::GameObject* t = targetRef.Get();
                if (!t) return;
                engine::Tweens::Scale(*t, initial, duration)
                    .SetEase(engine::Ease::InQuad)
                    .OnComplete([self, initial] {
                        if (CoinCounterVisual* visual = self.Get()) {
                            // The accumulated squash is reset only here, after the spring back,
                            // which is what lets coins in quick succession build on each other.
                            visual->currentScaleX_ = initial.x;
                            visual->currentScaleY_ = initial.y;
                        }
                    });
            });
    }
    Flash();
}

void CoinCounterVisual::Flash() {
    engine::Image* overlay = flashOverlay.Get();
    if (!overlay) return;
    engine::GameObject* overlayObject = overlay->gameObject();
    overlayObject->SetActive(true);
    overlay->color = engine::Color{1.0f, 1.0f, 1.0f, 0.0f};

    // With the default duration of 0.1 the fade in takes 0.05 seconds and the fade out about
    // 0.067.
    const float fadeIn = animationDuration * 0.5f;
    const float fadeOut = animationDuration / 1.5f;
    engine::Ref<engine::GameObject> overlayRef(overlayObject);
    for (engine::Image* image : overlayObject->GetComponentsInChildren<engine::Image>(true)) {
        engine::Ref<engine::Image> img(image);
        auto getAlpha = [img] { return img ? img->color.a : 0.0f; };
        auto setAlpha = [img](float a) {
            if (engine::Image* i = img.Get()) i->color.a = a;
        };
        const bool isOverlay = image == overlay;
        // Each image starts again from transparent, so a flash begun during an earlier one does
        // not start half lit.
        image->color.a = 0.0f;
        engine::Tweens::To(getAlpha, setAlpha, 1.0f, fadeIn, image->gameObject())
            .SetEase(engine::Ease::OutQuad)
            .OnComplete([img, getAlpha, setAlpha, fadeOut, isOverlay, overlayRef] {
                if (!img) return;
                engine::Tweens::To(getAlpha, setAlpha, 0.0f, fadeOut, img->gameObject())
                    .SetEase(engine::Ease::InQuad)
                    .OnComplete([isOverlay, overlayRef] {
                        // Every image fades in step; the overlay's own ending hides it.
                        if (isOverlay && overlayRef) overlayRef->SetActive(false);
                    });
            });
    }
}

} // namespace game

// The resting and current scales are not registered, because Awake derives them from the counter
// itself.
DAYLILY_COMPONENT(game::CoinCounterVisual) {
    using C = game::CoinCounterVisual;
    d.Field("coinCounterTransform", &C::coinCounterTransform);
    d.Field("positionA", &C::positionA);
    d.Field("positionB", &C::positionB);
    d.Field("returnDelay", &C::returnDelay);
    d.Field("animationDuration", &C::animationDuration);
    d.Field("maxScaleX", &C::maxScaleX);
    d.Field("minScaleY", &C::minScaleY);
    d.Field("flashOverlay", &C::flashOverlay);
    d.Field("isVisible", &C::isVisible);
    d.Action("MoveToPositionB", &C::MoveToPositionB);
    d.Action("MoveToPositionA", &C::MoveToPositionA);
    d.Action("AnimateCoinCounter", &C::AnimateCoinCounter);
}
