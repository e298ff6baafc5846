#pragma once
// A fish that leaps along a path (its FollowSpline, disabled in the template
// and enabled by a FishTrigger). The first time the frog enters the fish's
// own trigger zone the fish is hit: its sprite punches, it stops on its path,
// shows the damage pose, and from the next frame hops half a unit above where
// it is (0.25 s, ease-out sine), sinks 20 units (3 s, ease-in sine) and is
// destroyed. Later entries do nothing. The fish kills through its own
// collider tagged "Death".

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/enemies/FollowSpline.hpp"

#include <memory>

namespace game {

class FishBehavior : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::Ref<engine::SpriteRenderer> sRender;
    std::shared_ptr<const engine::Sprite> idle;
    std::shared_ptr<const engine::Sprite> damage;
    /// The leap; disabled until the trigger starts it.
    engine::Ref<FollowSpline> splineScript;

    /// The frog has hit the fish: it is sinking (or gone).
    bool IsHit() const { return isHitOnPlayer; }
    /// The sink has begun (the frame after the hit).
    bool IsSinking() const { return isTriggered; }

    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Routine Sink();

    bool isHitOnPlayer = false;
    bool isTriggered = false;
};

} // namespace game
