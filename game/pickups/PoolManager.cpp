/*
 * Makes a fixed set of inactive copies in Awake and hands them out round-robin; the caller
 * activates a copy, and SwitchOffLater runs a coroutine that deactivates it after a wait.
 */
#include "game/pickups/PoolManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Waits.hpp"

namespace game {

void PoolManager::Awake() {
    if (!particlePrefab) return;
    for (int i = 0; i < poolSize; ++i) {
        engine::GameObject* copy = engine::Instantiate(*particlePrefab, gameObject());
        copy->SetActive(false);
        particlePool_.emplace_back(copy);
    }
    // Entry i holds the wait of copy i, so both vectors must keep the same size and order.
    switchOffs_.resize(particlePool_.size());
}

engine::GameObject* PoolManager::GetParticle() {
    if (particlePool_.empty()) return nullptr;
    engine::GameObject* particle = particlePool_[currentIndex_].Get();
    // Wraps around: with 5 copies, index 4 is followed by 0.
    currentIndex_ = (currentIndex_ + 1) % static_cast<int>(particlePool_.size());
    return particle;
}

void PoolManager::SwitchOffLater(engine::GameObject& particle, float seconds) {
    for (size_t i = 0; i < particlePool_.size(); ++i) {
        if (particlePool_[i].Get() != &particle) continue;
        // Without this, the wait from an earlier use would cut the new effect short.
        StopRoutine(switchOffs_[i]);
        switchOffs_[i] = StartRoutine(SwitchOff(engine::Ref<engine::GameObject>(&particle), seconds));
        return;
    }
}

engine::Routine PoolManager::SwitchOff(engine::Ref<engine::GameObject> particle, float seconds) {
    co_await engine::WaitSeconds{seconds};
    if (engine::GameObject* p = particle.Get()) p->SetActive(false);
}

} // namespace game

DAYLILY_COMPONENT(game::PoolManager) {
    d.Field("particlePrefab", &game::PoolManager::particlePrefab);
    d.Field("poolSize", &game::PoolManager::poolSize);
}
