/*
 * Flies a coin along a curve to the counter on the interface, then has the wallet and the counter
 * refresh what they show. Start looks up the scene objects by tag, name and type, and calls Fly
 * only when both the canvas and the pivot were found. Fly fixes the control point and starts a
 * tween, whose steps place the coin and whose end calls Arrive. LateUpdate counts frames
 * independently of the flight, so a coin that never takes off is removed as well.
 */
#include "game/pickups/CollectedCoin.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/util/Random.hpp"
#include "game/profile/Wallet.hpp"
#include "game/pickups/CoinCounterVisual.hpp"

namespace game {

namespace {

template <typename T>
T* ComponentOfObjectNamed(const char* name) {
    engine::GameObject* object = engine::FindObjectByName(name);
    return object ? object->GetComponent<T>() : nullptr;
}

} // namespace

void CollectedCoin::Start() {
    // Without a tagged object that has a body, pointA keeps the value it already holds.
    if (engine::GameObject* frog = engine::FindWithTag("Player")) {
        if (frog->GetComponent<engine::Rigidbody2D>()) {
            engine::Vec3 p = frog->transform().position();
            pointA = {p.x, p.y - 0.1f};
        }
    }
    canvas = ComponentOfObjectNamed<engine::Canvas>("User-Interface");
    coinCounterVisual = engine::FindObjectOfType<CoinCounterVisual>();
    targetUI = ComponentOfObjectNamed<engine::RectTransform>("Coin-Counter-Pivot");
    if (!targetUI || !canvas) {
        engine::Log::Error(
            "Target UI or Canvas is not assigned. OR more likely somebody changed names of gameobjects for "
            "User-Interface or Coin-Counter-Pivot!");
        return;
    }
    Fly();
}

void CollectedCoin::Fly() {
    if (CoinCounterVisual* counter = coinCounterVisual.Get()) counter->MoveToPositionB();
    // Two draws from the shared generator, x first: the level's variant picks
    // draw from the same sequence, so their number and order must not change.
    const float ox = engine::Random::Range(-randomOffset, randomOffset);
    const float oy = engine::Random::Range(0.0f, randomOffset);
    const engine::Vec3 start(pointA, 0.0f);
    const engine::Vec3 target = TargetWorldPosition();
    // The curve rises by only half the control point's height. With start (0, 0), target (4, 6),
    // height 5 and no random shift, the control point is (2, 8) and the curve's middle is (2,
    // 5.5), 2.5 above the straight line.
    control_ = (start + target) * 0.5f + engine::Vec3(0.0f, height, 0.0f) + engine::Vec3(ox, oy, 0.0f);

    // The callbacks hold a Ref rather than a bare pointer because LateUpdate can destroy the coin
    // before the tween ends.
    engine::Ref<CollectedCoin> self(this);
    engine::Tweens::Value(
        0.0f, 1.0f, duration,
        [self, start](float t) {
            CollectedCoin* coin = self.Get();
            if (!coin) return;
            const float u = 1.0f - t;
            // The three weights add up to 1. With the cubic ease, half the duration gives t =
            // 0.125, so the start still weighs about 0.77 and the coin speeds up towards the end.
            engine::Vec3 p = start * (u * u) + coin->control_ * (2.0f * u * t) + coin->TargetWorldPosition() * (t * t);
            p.z = 0.0f;
            coin->transform().SetPosition(p);
        },
        gameObject())
        .SetEase(engine::Ease::InCubic)
        .OnComplete([self] {
            if (CollectedCoin* coin = self.Get()) coin->Arrive();
        });
}

void CollectedCoin::Arrive() {
    engine::Log::Info("Arc movement complete!");
    if (Wallet* wallet = engine::FindObjectOfType<Wallet>()) wallet->UpdateCoinsUI();
    CoinCounterVisual* counter = coinCounterVisual.Get();
    // Returning here skips the delayed Destroy below, which leaves the removal to LateUpdate.
    if (!counter) {
        engine::Log::Warning("CoinCounterVisual reference is not assigned.");
        return;
    }
    counter->AnimateCoinCounter();
    engine::Destroy(gameObject(), 0.25f);
}

engine::Vec3 CollectedCoin::TargetWorldPosition() const {
    engine::RectTransform* target = targetUI.Get();
    engine::Canvas* ui = canvas.Get();
    // If the pivot or canvas disappears during the flight, the curve's end falls back to the start
    // point.
    if (!target || !ui) return engine::Vec3(pointA, 0.0f);
    const engine::Vec2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(ui->eventCamera(), target->transform().position());
    engine::Vec3 world(screen, 0.0f);
    if (engine::Camera* main = engine::Camera::main()) world = main->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    world.z = 0.0f;
    return world;
}

void CollectedCoin::LateUpdate() {
    if (++buffer_ == kLifeFrames) engine::Destroy(gameObject());
}

} // namespace game

DAYLILY_COMPONENT(game::CollectedCoin) {
    using C = game::CollectedCoin;
    d.Field("pointA", &C::pointA);
    d.Field("height", &C::height);
    d.Field("duration", &C::duration);
    d.Field("randomOffset", &C::randomOffset);
}
