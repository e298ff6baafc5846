#include "game/enemies/FishTrigger.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "game/enemies/PlayerZone.hpp"

namespace game {

void FishTrigger::OnTriggerEnter(engine::Collider& other) {
    if (IsPlayer(other)) isTriggerActive = true;
}

void FishTrigger::Update() {
    if (!isTriggerActive || isDone) return;
    buffer += 1.0f;
    if (buffer <= bufferAmount) return;
    isDone = true;
    FishBehavior* target = fish.Get();
    // Enabling the leap of a fish that was hit would drag it along its path while it sinks.
    if (!target || target->IsHit()) return;
    if (FollowSpline* leap = target->splineScript.Get()) leap->SetEnabled(true);
}

} // namespace game

DAYLILY_COMPONENT(game::FishTrigger) {
    d.Field("fish", &game::FishTrigger::fish);
    d.Field("bufferAmount", &game::FishTrigger::bufferAmount);
}
