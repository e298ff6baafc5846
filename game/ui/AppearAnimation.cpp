/*
 * Each time it is enabled, places its object at a marker's position, raised by vertOffset, and
 * slides it sideways by offset.
 */
#include "game/ui/AppearAnimation.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/tween/Tweens.hpp"

namespace game {

void AppearAnimation::OnEnable() {
    const engine::GameObject* end = end_position.Get();
    if (!end) return;
    const engine::Vec3 p = end->transform().position();
    // Set before the tween, so the slide starts from the marker wherever the last one ended.
    gameObject()->transform().SetPosition({p.x, p.y + vertOffset, p.z});
    engine::Tweens::Move(*gameObject(), {p.x + offset, p.y + vertOffset, p.z}, 0.25f).SetEase(engine::Ease::OutSine);
}

} // namespace game

DAYLILY_COMPONENT(game::AppearAnimation) {
    using A = game::AppearAnimation;
    d.Field("end_position", &A::end_position);
    d.Field("offset", &A::offset);
    d.Field("vertOffset", &A::vertOffset);
}
