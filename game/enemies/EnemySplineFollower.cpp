/*
 * Moves a target object along a spline and turns it to face its way. The position is kept as
 * `progress`, a fraction of the path from 0 to 1, which Update advances each frame and then turns
 * into a point and a direction. A looping path wraps round and rotates the target freely; the
 * other kind rests at the ends and mirrors the target to face left or right.
 */
#include "game/enemies/EnemySplineFollower.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/util/Mathf.hpp"

#include <cmath>

namespace game {

using engine::Mathf;
using engine::Vec3;

void EnemySplineFollower::Update() {
    engine::SplinePath* path = spline.Get();
    engine::GameObject* creature = target.Get();
    if (!path || path->Count() < 2 || !creature) return;
    const float dt = engine::Time::deltaTime();

    if (delayTimer > 0.0f) {
        delayTimer -= dt;
        // The turn is made in the frame the rest runs out; movement starts with the next frame.
        if (delayTimer <= 0.0f && !loop) movingForward = !movingForward;
        return;
    }

    const float length = path->GetLength();
    if (length <= 0.0f) return; // every point in one place: nowhere to go
    // Dividing by the length turns distance into a fraction: speed 2 for 0.02 s on a path of
    // length 8 adds 0.005.
    progress += (movingForward ? 1.0f : -1.0f) * speed * dt / length;

    if (progress >= 1.0f || progress <= 0.0f) {
        if (loop) {
            // Keeps the overshoot, so the pace is even across the seam: 1.03 becomes 0.03 and
            // -0.02 becomes 0.98.
            progress += progress >= 1.0f ? -1.0f : 1.0f;
        } else {
            progress = progress >= 1.0f ? 1.0f : 0.0f;
            delayTimer = endDelay;
            return; // stays where it was drawn last; turns back after the rest
        }
    }

    engine::Transform& t = creature->transform();
    const Vec3 here = path->EvaluatePosition(progress);
    t.SetPosition(here);

    // The direction comes from a second point slightly further along the way of travel, held
    // within the path's ends.
    const float ahead = Mathf::Clamp01(progress + (movingForward ? 0.01f : -0.01f));
    Vec3 direction = path->EvaluatePosition(ahead) - here;
    const float len = direction.Length();
    // Two points that nearly coincide give a zero direction instead of a division by almost
    // nothing; the facing below then stays as it is.
    direction = len < 0.00001f ? Vec3{} : direction / len;
    const float angle = Mathf::Atan2Deg(direction.y, direction.x);

    if (loop) {
        t.SetRotation(angle);
        return;
    }
    // A purely vertical stretch has x = 0 and keeps the last facing.
    if ((direction.x > 0.0f && !facingRight) || (direction.x < 0.0f && facingRight)) {
        facingRight = !facingRight;
        Vec3 scale = t.localScale();
        scale.x = facingRight ? std::abs(scale.x) : -std::abs(scale.x);
        t.SetLocalScale(scale);
    }
    // A mirrored target already points left, so half a turn is added: moving straight left is 180
    // degrees, which becomes 360, and it stays upright.
    t.SetRotation(facingRight ? angle : angle + 180.0f);
}

} // namespace game

// The scene's settings; progress, facing and the rest timer are kept at run time and are not
// bound.
DAYLILY_COMPONENT(game::EnemySplineFollower) {
    d.Field("spline", &game::EnemySplineFollower::spline);
    d.Field("target", &game::EnemySplineFollower::target);
    d.Field("speed", &game::EnemySplineFollower::speed);
    d.Field("loop", &game::EnemySplineFollower::loop);
    d.Field("endDelay", &game::EnemySplineFollower::endDelay);
}
