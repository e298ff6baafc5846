/*
 * Runs the plant's bite cycle from a single frame counter. The trigger callbacks just raise
 * isPlayerOn; Update does the counting and turns the count into poses, colliders and effects.
 * Nothing but the end of the cycle lowers the flag, which is why a bite once begun runs to its
 * end.
 */
#include "game/enemies/ChomperScript.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/enemies/PlayerZone.hpp"

namespace game {

namespace {
// An unset reference is skipped, so a plant without one of its parts still runs.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}
} // namespace

void ChomperScript::SetSprite(const std::shared_ptr<const engine::Sprite>& sprite) {
    if (engine::SpriteRenderer* r = sRenderer.Get()) r->SetSprite(sprite);
}

void ChomperScript::OnTriggerEnter(engine::Collider& other) {
    if (other.gameObject() && other.gameObject()->CompareTag("Effector")) {
        engine::Log::Info("Effector hit, set actor active");
        isInEffector = true;
    }
    // The step the frog comes in counts as a step it is inside.
    if (IsPlayer(other)) isPlayerOn = true;
}

void ChomperScript::OnTriggerStay(engine::Collider& other) {
    if (IsPlayer(other)) isPlayerOn = true;
}

void ChomperScript::Update() {
    if (!isPlayerOn) return;
    // Drool goes by the count before this frame and the rest by the count after it. With threshold
    // 120 the drool is still on at n = 120 and goes off at 121, the frame the bite starts.
    const int before = buffer;
    const int n = ++buffer;

    SetActive(particleSalvia, before < threshold);
    if (n > threshold - 40 && n < threshold - 20) SetSprite(anticipation);
    if (n > threshold) {
        SetActive(AttackSprite, true);
        SetSprite(close);
        SetActive(deathTrigger, true);
        SetActive(xCollider, true);
    }
    // Must follow the block above, which switches the flash on again in each frame past the
    // threshold.
    if (n > threshold + 5) SetActive(AttackSprite, false);
    // Must come last: in this frame the bite block has just switched the colliders on and set the
    // closed pose once more.
    if (n > threshold + 90) {
        SetActive(deathTrigger, false);
        SetActive(xCollider, false);
        SetSprite(idle);
        buffer = 0;
        isPlayerOn = false;
    }
}

} // namespace game

// The counter is not bound, so a plant starts its first cycle from 0.
DAYLILY_COMPONENT(game::ChomperScript) {
    d.Field("threshold", &game::ChomperScript::threshold);
    d.Field("isPlayerOn", &game::ChomperScript::isPlayerOn);
    d.Field("isInEffector", &game::ChomperScript::isInEffector);
    d.Field("deathTrigger", &game::ChomperScript::deathTrigger);
    d.Field("xCollider", &game::ChomperScript::xCollider);
    d.Field("particleSalvia", &game::ChomperScript::particleSalvia);
    d.Field("AttackSprite", &game::ChomperScript::AttackSprite);
    d.Field("idle", &game::ChomperScript::idle);
    d.Field("anticipation", &game::ChomperScript::anticipation);
    d.Field("close", &game::ChomperScript::close);
    d.Field("sRenderer", &game::ChomperScript::sRenderer);
}
