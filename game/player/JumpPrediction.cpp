/*
 * Computes a launch's path in closed form instead of stepping the physics. PredictPoints samples
 * the curve from the body's settings, and ShowPrediction logs the points and hands them to the
 * line, which HidePrediction switches off again.
 */
#include "game/player/JumpPrediction.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PhysicsSystem.hpp"

#include <algorithm>
#include <cmath>

namespace game {

std::vector<engine::Vec3> JumpPrediction::PredictPoints(engine::Vec2 start, engine::Vec2 v) const {
    const engine::Rigidbody2D* body = rb.Get();
    // Without a body or a physics system, the curve uses no damping, a gravity scale of 1 and a
    // gravity of -9.81.
    const float k = body ? body->linearDamping : 0.0f;
    const float c = body ? body->gravityScale : 1.0f;
    const engine::PhysicsSystem* physics = engine::PhysicsSystem::Find();
    const float g = physics ? physics->gravity().y : -9.81f;

    std::vector<engine::Vec3> points;
    // A negative count would turn into a huge size_t; clamped to 0, it gives an empty list, as the
    // loop does not run either.
    points.reserve(static_cast<size_t>(std::max(lineSegmentCount, 0)));
    for (int i = 0; i < lineSegmentCount; ++i) {
        const float t = timeStep * static_cast<float>(i);
        // Distance covered under linear damping; without damping its limit, v * t
        // (the damped form would divide by zero).
        const float reach = k != 0.0f ? (1.0f - std::exp(-k * t)) / k : t;
        const float x = start.x + v.x * reach + trajectoryOffset.x;
        // Damping enters only through reach; the gravity term does not depend on it. Undamped with
        // v.y = 8, gravity -9.81 and scale 1, the point at t = 0.1 lies 0.8 - 0.049 = 0.751 above
        // the start, before the offset.
        const float y = start.y + v.y * reach + 0.5f * g * c * t * t + trajectoryOffset.y;
        points.emplace_back(x, y, 0.0f);
    }
    return points;
}

void JumpPrediction::ShowPrediction(engine::Vec2 playerPosition, engine::Vec2 initialVelocity) {
    engine::LineRenderer* line = lineRenderer.Get();
    if (!line) {
        engine::Log::Error("LineRenderer not assigned!");
        return;
    }
    std::vector<engine::Vec3> points = PredictPoints(playerPosition, initialVelocity);
    for (size_t i = 0; i < points.size(); ++i)
        engine::Log::Info("Prediction Point[{0}]: {1}", i, engine::ToString(points[i]));
    // Taken before the move below, after which the vector's size can no longer be relied on.
    const size_t count = points.size();
    line->SetPositions(std::move(points));
    line->SetEnabled(true);
    engine::Log::Info("LineRenderer updated with {0} points.", count);
}

void JumpPrediction::HidePrediction() {
    if (auto* line = lineRenderer.Get()) line->SetEnabled(false);
}

} // namespace game

DAYLILY_COMPONENT(game::JumpPrediction) {
    d.Field("lineRenderer", &game::JumpPrediction::lineRenderer);
    d.Field("rb", &game::JumpPrediction::rb);
    d.Field("lineSegmentCount", &game::JumpPrediction::lineSegmentCount);
    d.Field("timeStep", &game::JumpPrediction::timeStep);
    d.Field("trajectoryOffset", &game::JumpPrediction::trajectoryOffset);
    d.Action("HidePrediction", &game::JumpPrediction::HidePrediction);
}
