#pragma once
// Moves `spider` between `positionB` and `positionA` for as long as it lives,
// starting towards A: each move eases in and out over `moveTime` seconds
// (smoothstep), lands exactly on its point and rests `delay` seconds. The
// spider kills through its own collider tagged "Death".

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace game {

class SpiderScript : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::Ref<engine::GameObject> positionA;
    engine::Ref<engine::GameObject> positionB;
    engine::Ref<engine::GameObject> spider;
    /// Seconds of rest at each point.
    float delay = 1.0f;
    /// Seconds per move.
    float moveTime = 2.0f;

    bool MovingToA() const { return movingToA; }

    void Start() override;

private:
    engine::Routine MoveBetweenPoints();

    bool movingToA = true;
};

} // namespace game
