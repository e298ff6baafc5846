/*
 * Runs the spider's patrol as one endless routine started at Start. Each pass picks a point, eases
 * the body there from wherever it stands, rests, and flips the direction flag.
 */
#include "game/enemies/SpiderScript.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Waits.hpp"
#include "engine/util/Mathf.hpp"

namespace game {

void SpiderScript::Start() { StartRoutine(MoveBetweenPoints()); }

engine::Routine SpiderScript::MoveBetweenPoints() {
    using engine::Vec3;
    while (true) {
        engine::GameObject* point = (movingToA ? positionA : positionB).Get();
        engine::GameObject* body = spider.Get();
        // Ends the patrol for good, as nothing starts the routine again.
        if (!point || !body) co_return; // nothing to move, or nowhere to go
        const Vec3 target = point->transform().position();
        const Vec3 start = body->transform().position();

        float elapsed = 0.0f;
        // A moveTime of zero or less skips the easing, division included, and the spider jumps
        // straight to its point.
        while (elapsed < moveTime) {
            const float s = engine::Mathf::SmoothStep(0.0f, 1.0f, elapsed / moveTime);
            // Looked up afresh each frame, because the spider may be destroyed while the routine
            // waits.
            if (engine::GameObject* b = spider.Get()) b->transform().SetPosition(start + (target - start) * s);
            elapsed += engine::Time::deltaTime();
            co_await engine::NextFrame{};
        }
        if (engine::GameObject* b = spider.Get()) b->transform().SetPosition(target);
        if (delay > 0.0f) co_await engine::WaitSeconds{delay};
        else co_await engine::NextFrame{}; // never a loop that does not give way
        // Flipped after the rest, so during it MovingToA still names the point just reached.
        movingToA = !movingToA;
    }
}

} // namespace game

DAYLILY_COMPONENT(game::SpiderScript) {
    d.Field("positionA", &game::SpiderScript::positionA);
    d.Field("positionB", &game::SpiderScript::positionB);
    d.Field("spider", &game::SpiderScript::spider);
    d.Field("delay", &game::SpiderScript::delay);
    d.Field("moveTime", &game::SpiderScript::moveTime);
}
