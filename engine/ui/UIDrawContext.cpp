/*
 * Passes world points through the screen-space canvas, or just drops their z for world space or a
 * null canvas.
 */
#include "engine/ui/UIDrawContext.hpp"

#include "engine/ui/Canvas.hpp"

namespace engine {

Vec2 UIDrawContext::ToTarget(Vec3 world) const {
    if (space == DrawSpace::World || !canvas) return world.XY();
    return canvas->WorldToScreen(world);
}

} // namespace engine
