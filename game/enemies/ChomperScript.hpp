#pragma once
// A plant that bites a frog resting on it. While the frog is in its trigger
// zone the plant is set off; a set-off plant runs its whole cycle, counted in
// frames, even if the frog leaves: drool while the count is below
// `threshold`, the anticipation pose for threshold-40 < n < threshold-20, the
// bite (death colliders on, closed pose, attack flash) from n > threshold, the
// flash off from n > threshold+5, and open again, idle and reset, at
// n > threshold+90. With the default 120: anticipation 81..99, bite from 121,
// flash off from 126, open at 211. A frog still in the zone then sets it off again.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <memory>

namespace game {

class ChomperScript : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    int threshold = 120;
    bool isPlayerOn = false;
    /// Set when an "Effector" enters the zone; nothing reads it.
    bool isInEffector = false;
    engine::Ref<engine::GameObject> deathTrigger;
    engine::Ref<engine::GameObject> xCollider;
    engine::Ref<engine::GameObject> particleSalvia;
    engine::Ref<engine::GameObject> AttackSprite;
    std::shared_ptr<const engine::Sprite> idle;
    std::shared_ptr<const engine::Sprite> anticipation;
    std::shared_ptr<const engine::Sprite> close;
    engine::Ref<engine::SpriteRenderer> sRenderer;

    /// Frames counted in the current cycle.
    int Buffer() const { return buffer; }

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;

private:
    void SetSprite(const std::shared_ptr<const engine::Sprite>& sprite);

    int buffer = 0;
};

} // namespace game
