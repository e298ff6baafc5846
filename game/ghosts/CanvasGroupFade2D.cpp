/*
 * Fades a canvas group by the distance between this object and the frog. Start finds the frog and
 * reports missing references, and Update then does nothing while either one is missing.
 */
#include "game/ghosts/CanvasGroupFade2D.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"

#include <algorithm>
#include <cmath>

namespace game {

void CanvasGroupFade2D::Start() {
    // Searched for once; Update does not look again for a frog created later.
    player = engine::FindWithTag("Player");
    if (!canvasGroup) engine::Log::Error("CanvasGroupFade2D on '{0}': the canvas group is not assigned.", gameObject()->name());
    if (!player) engine::Log::Error("Player not found! Make sure the player has the 'Player' tag.");
}

void CanvasGroupFade2D::Update() {
    engine::CanvasGroup* group = canvasGroup.Get();
    engine::GameObject* frog = player.Get();
    if (!group || !frog) return;
    const engine::Vec3 a = transform().position();
    const engine::Vec3 b = frog->transform().position();
    const float d = std::hypot(a.x - b.x, a.y - b.y);
    // A distance of exactly fadeDistance counts as near. With fadeSpeed 0.2 the shown share is
    // 0.1, so alpha goes 0, 0.1, 0.19; from fadeSpeed 2 upwards both directions finish in one
    // frame.
    if (d > fadeDistance)
        group->alpha += (1.0f - group->alpha) * std::clamp(fadeSpeed * 0.5f, 0.0f, 1.0f);
    else
        group->alpha += (0.0f - group->alpha) * std::clamp(fadeSpeed, 0.0f, 1.0f);
}

} // namespace game

DAYLILY_COMPONENT(game::CanvasGroupFade2D) {
    using T = game::CanvasGroupFade2D;
    d.Field("canvasGroup", &T::canvasGroup);
    d.Field("fadeSpeed", &T::fadeSpeed);
    d.Field("fadeDistance", &T::fadeDistance);
}
