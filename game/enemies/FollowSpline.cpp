/*
 * Each frame turns elapsed time into a fraction of the path, then places and turns the object
 * there. Enabling resets the fraction, so a follower switched back on does not resume where it
 * left off.
 */
#include "game/enemies/FollowSpline.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/util/Mathf.hpp"

#include <cmath>

namespace game {

using engine::Mathf;

namespace {
// Rounding down rather than towards zero keeps negative input in range: -0.25 gives 0.75, so a
// negative speed wraps backwards.
float Fraction(float x) { return x - std::floor(x); }
} // namespace

void FollowSpline::OnEnable() { progress = Mathf::Clamp01(loop ? Fraction(offset) : offset); }

void FollowSpline::Update() {
    engine::SplinePath* path = spline.Get();
    if (!path) return;
    progress += speed * engine::Time::deltaTime();
    float t;
    if (loop) {
        progress = Fraction(progress);
        t = Fraction(progress + offset);
    } else {
        progress = Mathf::Clamp01(progress);
        t = Mathf::Clamp01(progress + offset);
    }
    engine::Vec3 p = path->EvaluatePosition(t);
    transform().SetPosition({p.x, p.y, 0.0f});
    engine::Vec3 tangent = path->EvaluateTangent(t);
    // The angle is in degrees: a tangent of (0, 1) gives 90.
    transform().SetRotation(Mathf::Atan2Deg(tangent.y, tangent.x));
}

} // namespace game

DAYLILY_COMPONENT(game::FollowSpline) {
    d.Field("spline", &game::FollowSpline::spline);
    d.Field("speed", &game::FollowSpline::speed);
    d.Field("loop", &game::FollowSpline::loop);
    d.Field("offset", &game::FollowSpline::offset);
}
