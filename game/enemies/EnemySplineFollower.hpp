#pragma once
// A creature patrolling a path at `speed` world units per second. Without
// `loop` it stops at each end, waits `endDelay` seconds and turns back,
// mirroring `target` (local x scale) to face its way; with `loop` it wraps
// from one end to the other and is turned along the path instead, never
// mirrored. Does nothing until the path has at least two control points and
// `target` is set.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/scene/SplinePath.hpp"

namespace game {

class EnemySplineFollower : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::Ref<engine::SplinePath> spline;
    /// The creature that is moved.
    engine::Ref<engine::GameObject> target;
    /// World units per second.
    float speed = 2.0f;
    bool loop = false;
    /// Seconds of rest at each end (without `loop`).
    float endDelay = 1.0f;

    float Progress() const { return progress; }
    bool MovingForward() const { return movingForward; }
    bool FacingRight() const { return facingRight; }
    float DelayTimer() const { return delayTimer; }

    void Update() override;

private:
    float progress = 0.0f;
    bool movingForward = true;
    float delayTimer = 0.0f;
    bool facingRight = true;
};

} // namespace game
