/*
 * Plays the fish's defeat from a single guarded trigger entry. The entry raises the hit flag,
 * halts the path followers, swaps the sprite and starts a routine, which raises the sinking flag a
 * frame later and hands over to two chained tweens. The second tween's completion destroys the
 * fish.
 */
#include "game/enemies/FishBehavior.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Waits.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/enemies/PlayerZone.hpp"

namespace game {

void FishBehavior::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other) || isHitOnPlayer) return;
    isHitOnPlayer = true;
    engine::SpriteRenderer* sprite = sRender.Get();
    if (sprite) engine::Tweens::PunchScale(*sprite->gameObject(), {0.85f, 1.35f, 0.0f}, 0.45f);
    // A follower still running would set the position each frame and fight the sinking tween. The
    // one on this object and the one named by splineScript need not be the same, so both are
    // switched off.
    if (auto* follower = gameObject()->GetComponent<FollowSpline>()) follower->SetEnabled(false);
    if (FollowSpline* leap = splineScript.Get()) leap->SetEnabled(false);
    if (sprite) sprite->SetSprite(damage);
    StartRoutine(Sink());
}

engine::Routine FishBehavior::Sink() {
    co_await engine::NextFrame{};
    isTriggered = true;
    engine::SpriteRenderer* sprite = sRender.Get();
    if (!sprite) {
        engine::Destroy(gameObject());
        co_return;
    }
    // Heights in world space: half a unit above the fish wherever its segment
    // stands, then well below the water line.
    const float hop = transform().position().y + 0.5f;
    // The callbacks run after this routine has ended, so they hold Refs and look each object up
    // again before use.
    engine::Ref<engine::GameObject> fish(gameObject());
    engine::Ref<engine::GameObject> body(sprite->gameObject());
    engine::Tweens::MoveY(*sprite->gameObject(), hop, 0.25f)
        .SetEase(engine::Ease::OutSine)
        .OnComplete([fish, body, hop] {
            engine::GameObject* b = body.Get();
            if (!b) return;
            // Both targets are absolute heights: a fish at y = 2 rises to 2.5, then sinks to
            // -17.5.
            engine::Tweens::MoveY(*b, hop - 20.0f, 3.0f).SetEase(engine::Ease::InSine).OnComplete([fish] {
                if (engine::GameObject* f = fish.Get()) engine::Destroy(f);
            });
        });
}

} // namespace game

DAYLILY_COMPONENT(game::FishBehavior) {
    d.Field("sRender", &game::FishBehavior::sRender);
    d.Field("idle", &game::FishBehavior::idle);
    d.Field("damage", &game::FishBehavior::damage);
    d.Field("splineScript", &game::FishBehavior::splineScript);
}
