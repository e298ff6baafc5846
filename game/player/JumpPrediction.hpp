#pragma once
// The trajectory preview drawn while aiming: the flight of a launch, with the
// body's gravity and linear damping, sampled every `timeStep` seconds.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/LineRenderer.hpp"

#include <string>
#include <vector>

namespace game {

class JumpPrediction : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::Ref<engine::LineRenderer> lineRenderer;
    /// The frog's body: its damping and gravity scale shape the curve.
    engine::Ref<engine::Rigidbody2D> rb;
    int lineSegmentCount = 20;
    float timeStep = 0.1f;
    /// Added to every point.
    engine::Vec2 trajectoryOffset;

    /// Draws the flight from `playerPosition` with `initialVelocity` (the launch
    /// impulse, which equals the velocity for a body of mass 1).
    void ShowPrediction(engine::Vec2 playerPosition, engine::Vec2 initialVelocity);
    /// Disables the preview line, if there is one.
    void HidePrediction();

    /// The points ShowPrediction draws (z = 0).
    std::vector<engine::Vec3> PredictPoints(engine::Vec2 playerPosition, engine::Vec2 initialVelocity) const;

};

} // namespace game
