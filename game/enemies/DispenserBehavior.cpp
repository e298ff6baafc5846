/*
 * Fires an arrow through two frame counters: `delay` runs from activation, and `buffer` joins it
 * once the arrow flies. OnTriggerEnter starts the cycle, Update advances it, and ReturnArrow ends
 * it and clears the state for the next one. The same arrow object is moved out and back each time,
 * none being created.
 */
#include "game/enemies/DispenserBehavior.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/tween/Tweens.hpp"
#include "game/enemies/PlayerZone.hpp"

namespace game {

void DispenserBehavior::SetSprite(const std::shared_ptr<const engine::Sprite>& sprite) {
    if (engine::SpriteRenderer* r = rend.Get()) r->SetSprite(sprite);
}

void DispenserBehavior::OnTriggerEnter(engine::Collider& other) {
    // While a cycle runs, another entry is ignored; otherwise the arrow would jump back to the
    // dispenser in mid-flight.
    if (!IsPlayer(other) || isActivated) return;
    if (engine::SpriteRenderer* r = rend.Get())
        engine::Tweens::PunchScale(*r->gameObject(), {1.25f, 1.25f, 0.0f}, 0.5f);
    if (engine::GameObject* a = arrow.Get()) a->transform().SetPosition(transform().position());
    isActivated = true;
}

void DispenserBehavior::Update() {
    if (!isActivated) return;
    delay += 1.0f;
    if (delay >= 26.0f && delay <= 29.0f) SetSprite(activated);
    // An exact comparison works here because the count grows from 0 in steps of 1.0, which a float
    // holds exactly, so the smoke starts once per cycle.
    if (delay == 30.0f)
        if (engine::ParticleSystem* s = smoke.Get()) s->Play();
    if (delay < 31.0f) return;

    if (engine::GameObject* a = arrow.Get()) {
        // Movement goes by time while the length of the flight goes by frames. At speed 6 and a
        // frame of 1/60 s the step is 0.1 units.
        engine::Vec2 step = DirectionVector(shootingDirection) * (speed * engine::Time::deltaTime());
        engine::Vec3 p = a->transform().position();
        a->transform().SetPosition({p.x + step.x, p.y + step.y, 0.0f});
    }
    buffer += 1.0f;
    if (buffer > 30.0f) SetSprite(reset);
    // With bufferMax 60 the arrow returns in its 61st frame of flight. This stays after the reset
    // pose so that the ready pose set on return is the one that remains.
    if (buffer > bufferMax) ReturnArrow();
}

void DispenserBehavior::ReturnArrow() {
    engine::GameObject* a = arrow.Get();
    if (engine::ParticleSystem* puff = smokeArrow.Get()) {
        // The puff takes the arrow's position before the arrow is moved home; the other way round
        // it would appear at arrow_reset.
        if (a) puff->transform().SetPosition(a->transform().position());
        puff->Play();
    }
    if (a)
        if (engine::GameObject* home = arrow_reset.Get()) a->transform().SetPosition(home->transform().position());
    SetSprite(ready);
    delay = 0.0f;
    buffer = 0.0f;
    isActivated = false;
}

} // namespace game

// What the scene sets for each dispenser; the counters and the activation flag start from their
// defaults.
DAYLILY_COMPONENT(game::DispenserBehavior) {
    d.Field("shootingDirection", &game::DispenserBehavior::shootingDirection);
    d.Field("speed", &game::DispenserBehavior::speed);
    d.Field("bufferMax", &game::DispenserBehavior::bufferMax);
    d.Field("rend", &game::DispenserBehavior::rend);
    d.Field("ready", &game::DispenserBehavior::ready);
    d.Field("activated", &game::DispenserBehavior::activated);
    d.Field("reset", &game::DispenserBehavior::reset);
    d.Field("arrow", &game::DispenserBehavior::arrow);
    d.Field("arrow_reset", &game::DispenserBehavior::arrow_reset);
    d.Field("smoke", &game::DispenserBehavior::smoke);
    d.Field("smokeArrow", &game::DispenserBehavior::smokeArrow);
}
