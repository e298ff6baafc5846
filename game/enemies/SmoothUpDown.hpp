#pragma once
// Bobs its object up and down about where it stood when it started:
// y = y0 + amplitude * sin(time * speed - phaseOffset), with time the game's
// seconds since start and phaseOffset = x0 / 2, so bobbing objects at
// different x move out of step.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Vector.hpp"

namespace game {

class SmoothUpDown : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    float amplitude = 1.0f;
    /// Radians per second.
    float speed = 1.0f;

    engine::Vec3 StartPosition() const { return startPosition; }
    float PhaseOffset() const { return phaseOffset; }

    void Start() override;
    void Update() override;

private:
    engine::Vec3 startPosition;
    float phaseOffset = 0.0f;
};

} // namespace game
