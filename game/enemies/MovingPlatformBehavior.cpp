#include "game/enemies/MovingPlatformBehavior.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "game/enemies/PlayerZone.hpp"

namespace game {

void MovingPlatformBehavior::OnTriggerEnter(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    if (engine::GameObject* frog = MovingObject(other); frog && frog != gameObject())
        frog->SetParent(gameObject(), true);
}

void MovingPlatformBehavior::OnTriggerExit(engine::Collider& other) {
    if (!IsPlayer(other)) return;
    // Only from this platform: a frog that has hopped onto the next one stays there.
    if (engine::GameObject* frog = MovingObject(other); frog && frog->parent() == gameObject())
        frog->SetParent(nullptr, true);
}

} // namespace game

DAYLILY_COMPONENT(game::MovingPlatformBehavior) {}
