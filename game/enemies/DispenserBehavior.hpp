#pragma once
// An arrow dispenser that fires once per activation. The frog entering its
// zone, while it is not already firing, punches its sprite and loads the arrow
// at the dispenser. Counted in frames from then on: the activated pose at 26
// to 29, smoke at 30, and from 31 the arrow flies `speed` world units per
// second along `shootingDirection`; after 30 frames of flight the reset pose,
// and after more than `bufferMax` frames a puff where the arrow is, the arrow
// back at `arrow_reset`, the ready pose, and the dispenser can be set off again.
// The arrow kills through its own collider tagged "Death".

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/enemies/ShootingDirection.hpp"

#include <memory>

namespace game {

class DispenserBehavior : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    ShootingDirection shootingDirection = ShootingDirection::right;
    /// World units per second.
    float speed = 0.0f;
    /// Frames of flight before the arrow comes back.
    float bufferMax = 0.0f;
    engine::Ref<engine::SpriteRenderer> rend;
    std::shared_ptr<const engine::Sprite> ready;
    std::shared_ptr<const engine::Sprite> activated;
    std::shared_ptr<const engine::Sprite> reset;
    engine::Ref<engine::GameObject> arrow;
    engine::Ref<engine::GameObject> arrow_reset;
    engine::Ref<engine::ParticleSystem> smoke;
    engine::Ref<engine::ParticleSystem> smokeArrow;

    bool IsActivated() const { return isActivated; }
    /// Frames since activation, and frames of the arrow's flight.
    float Delay() const { return delay; }
    float Buffer() const { return buffer; }

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    void SetSprite(const std::shared_ptr<const engine::Sprite>& sprite);
    void ReturnArrow();

    bool isActivated = false;
    float delay = 0.0f;
    float buffer = 0.0f;
};

} // namespace game
