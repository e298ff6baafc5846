#pragma once
// A coin on the level. The frog picks it up for one coin in the profile (in
// memory until the death screen saves it), with a sound, a pooled puff of
// particles and a coin that flies into the coin counter. A ghost that reaches
// it first takes it: the coin then shows its faded look and the frog can no
// longer collect it.

#include "engine/audio/AudioClip.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"

#include <memory>

namespace game {

class PoolManager;

class Coin : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// How long the frog's pickup puff stays switched on.
    static constexpr float kParticleSeconds = 1.0f;

    /// The coin's two looks: collectable, and taken by a ghost.
    engine::Ref<engine::GameObject> realCoin;
    engine::Ref<engine::GameObject> fakeCoin;
    std::shared_ptr<engine::AudioClip> aCoin;
    /// The flying coin made at a pickup (none: no flight).
    engine::TemplateRef collectedCoinPrefab;

    bool isAquired() const { return isAquired_; }

    void Awake() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void PickUp();
    void TakenByGhost();
    /// Moves the next pooled effect here, switches it on and plays it.
    engine::GameObject* PlayParticle();

    bool isAquired_ = false;
    engine::Ref<PoolManager> poolManager_;
};

} // namespace game
