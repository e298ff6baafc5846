/*
 * Lays a screen-space root canvas over the screen and converts points between screen and canvas
 * world coordinates. Both conversions ask for the event camera first; without one, screen x and y
 * are world x and y. Placement leaves nested and world-space canvases alone, and it reads the
 * screen size and camera afresh, so it has to run again after either changes.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

bool Canvas::isRootCanvas() const {
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (p->GetComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Overwrites the result at each canvas met on the way up, so the outermost one wins.
    for (GameObject* p = gameObject()->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>()) root = c;
    return root;
}

RectTransform* Canvas::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

Camera* Canvas::eventCamera() const {
    switch (renderMode) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return worldCamera.Get();
    case RenderMode::WorldSpace: return worldCamera ? worldCamera.Get() : Camera::main();
    }
    return nullptr;
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    Camera* cam = eventCamera();
    if (!cam) return {screen.x, screen.y, transform().position().z};
    // Orthographic: the depth only decides where on the ray the point lies.
    float depth = transform().position().z - cam->transform().position().z;
    return cam->ScreenToWorldPoint({screen.x, screen.y, depth});
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    Camera* cam = eventCamera();
    if (!cam) return world.XY();
    return cam->WorldToScreenPoint(world).XY();
}

void Canvas::UpdateRootPlacement() {
    if (renderMode == RenderMode::WorldSpace || !isRootCanvas()) return;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // A zero or negative factor counts as 1, which also keeps the divisions below finite.
    float factor = scaleFactor > 0.0f ? scaleFactor : 1.0f;
    rt->SetAnchors({0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    // Size is divided by the factor and scale multiplied by it, so the canvas still covers the
    // screen: 1080 pixels at factor 2 become 540 units at scale 2.
    rt->SetSizeDelta({Screen::width / factor, Screen::height / factor});
    Transform& t = transform();
    if (UsesCamera()) {
        const Transform& ct = worldCamera->transform();
        Vec3 eye = ct.position();
        // World units per canvas unit: at 0.01 units per pixel and factor 2, 540 canvas units span
        // 10.8 world units, the same as 1080 pixels.
        float scale = factor * worldCamera->UnitsPerPixel();
        t.SetPosition({eye.x, eye.y, eye.z + planeDistance});
        t.SetLocalScale({scale, scale, scale});
    } else {
        t.SetPosition({Screen::width * 0.5f, Screen::height * 0.5f, 0.0f});
        t.SetLocalScale({factor, factor, 1.0f});
    }
    t.SetRotation(0.0f);
    rt->Sync();
}

void Canvas::Awake() {
    // Has to come before the placement, which returns early without a RectTransform.
    if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
    UpdateRootPlacement();
}

} // namespace engine

DAYLILY_ENUM_NAMES(engine::RenderMode, {"ScreenSpaceOverlay", engine::RenderMode::ScreenSpaceOverlay},
                   {"ScreenSpaceCamera", engine::RenderMode::ScreenSpaceCamera},
                   {"WorldSpace", engine::RenderMode::WorldSpace})

DAYLILY_COMPONENT(engine::Canvas) {
    d.Field("renderMode", &engine::Canvas::renderMode);
    d.Field("worldCamera", &engine::Canvas::worldCamera);
    d.Field("planeDistance", &engine::Canvas::planeDistance);
    d.Field("sortingOrder", &engine::Canvas::sortingOrder);
    d.Field("sortingLayer", &engine::Canvas::sortingLayer);
    d.Field("scaleFactor", &engine::Canvas::scaleFactor);
}
