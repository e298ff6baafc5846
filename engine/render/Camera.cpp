/*
 * Converts between world, screen and viewport points for an orthographic camera and packs its
 * state for drawing. The screen conversions measure from the camera's position, which sits at the
 * middle of the screen, and scale by UnitsPerPixel; the viewport versions go through them.
 * Rotation and scale of the object play no part.
 */
#include "engine/render/Camera.hpp"
#include "engine/content/ComponentRegistry.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Screen.hpp"

namespace engine {

Camera* Camera::main() {
    Engine* e = Engine::TryInstance();
    if (!e) return nullptr;
    for (Component* c : e->ComponentsOf<Camera>())
        if (auto* cam = static_cast<Camera*>(c); cam && cam->isMain_ && cam->isActiveAndEnabled()) return cam;
    return nullptr;
}

float Camera::aspect() { return Screen::aspect; }

float Camera::UnitsPerPixel() const {
    // With orthographicSize 5 and a screen 1920 pixels high this is 10 / 1920, about 0.0052 units.
    return 2.0f * orthographicSize_ / static_cast<float>(Screen::height);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 eye = transform().position();
    float upp = UnitsPerPixel();
    return {eye.x + (screen.x - Screen::width * 0.5f) * upp, eye.y + (screen.y - Screen::height * 0.5f) * upp,
            eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 eye = transform().position();
    float upp = UnitsPerPixel();
    // Divides by UnitsPerPixel, so orthographicSize must not be 0.
    return {(world.x - eye.x) / upp + Screen::width * 0.5f, (world.y - eye.y) / upp + Screen::height * 0.5f,
            world.z - eye.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    Vec3 s = WorldToScreenPoint(world);
    // Only x and y become fractions; z stays a distance in world units.
    return {s.x / Screen::width, s.y / Screen::height, s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    return ScreenToWorldPoint({viewport.x * Screen::width, viewport.y * Screen::height, viewport.z});
}

CameraView Camera::View() const {
    // A copy, so later changes to the camera do not reach a view already taken. depth_ has no
    // field in CameraView: passes draw in the order they are added, so the caller has to sort by
    // it first.
    CameraView v;
    Vec3 p = transform().position();
    v.position = p.XY();
    v.z = p.z;
    v.orthographicSize = orthographicSize_;
    v.clearSolid = clear_ == CameraClear::SolidColor;
    v.background = background_;
    v.cullingMask = cullingMask_;
    return v;
}

} // namespace engine

DAYLILY_ENUM_NAMES(engine::CameraClear, {"SolidColor", engine::CameraClear::SolidColor},
                   {"Nothing", engine::CameraClear::Nothing})

DAYLILY_COMPONENT(engine::Camera) {
    d.Field("orthographicSize", &engine::Camera::orthographicSize_);
    d.Field("depth", &engine::Camera::depth_);
    d.Field("isMain", &engine::Camera::isMain_);
    d.Field("backgroundColor", &engine::Camera::background_);
    d.Field("clearFlags", &engine::Camera::clear_);
    d.Field("cullingMask", &engine::Camera::cullingMask_);
}
