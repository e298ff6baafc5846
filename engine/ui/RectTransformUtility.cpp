/*
 * Converts points between the screen, the plane of a UI rectangle and the rectangle's own
 * coordinates. The steps build on one another: the containment test goes through the local point,
 * and the local point through the world point, so the choice between camera and overlay for an
 * incoming screen point is made in one place.
 */
#include "engine/ui/RectTransformUtility.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              const Camera* camera, Vec3& world) {
    float planeZ = rect.transform().position().z;
    if (!camera) {
        world = {screen.x, screen.y, planeZ};
        return true;
    }
    // Orthographic cameras look straight along z: every depth maps the point to the same x, y.
    float depth = planeZ - camera->transform().position().z;
    // The depth is measured from the camera: a plane at z 5 seen from z -10 gives 15.
    world = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              const Camera* camera, Vec2& local) {
    Vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = rect.transform().InverseTransformPoint(world).XY();
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen, const Camera* camera) {
    Vec2 local;
    // The local point is read only after the conversion has succeeded.
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect.rect().Contains(local);
}

Vec2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vec3 world) {
    return camera ? camera->WorldToScreenPoint(world).XY() : world.XY();
}

} // namespace engine
