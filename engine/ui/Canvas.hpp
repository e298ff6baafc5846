#pragma once
// The root of a UI tree: everything under it with a RectTransform is laid out
// in the canvas' rectangle, drawn and hit by the pointer.
//
// Render modes:
//   ScreenSpaceOverlay  the canvas covers the logical screen (1080 x 1920 at
//                       scaleFactor 1); its world coordinates are screen
//                       points, so a child's world position is where it shows.
//   ScreenSpaceCamera   the same rectangle, stood in front of `worldCamera` at
//                       `planeDistance` and scaled to fill its view: its world
//                       coordinates are the camera's world. Without a camera it
//                       acts as an overlay.
//   WorldSpace          a rectangle in the world, placed by its own Transform
//                       and RectTransform (name tags over characters); drawn
//                       by the cameras that see its layer. `worldCamera` is the
//                       camera pointer events are read through (the main
//                       camera when unset).
// Screen-space canvases draw over the world in order of sortingOrder (higher
// on top) and take the pointer first in the same order. A canvas nested in
// another is part of the outer one.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector.hpp"
#include "engine/render/Camera.hpp"

namespace engine {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    float planeDistance = 100.0f;
    /// Screen modes: canvas order. World space: order within `sortingLayer`.
    int sortingOrder = 0;
    int sortingLayer = 0;
    /// Screen modes: canvas units per logical pixel's inverse (2: everything twice as large).
    float scaleFactor = 1.0f;

    /// True when no canvas encloses this one.
    bool isRootCanvas() const;
    /// The outermost canvas this one belongs to (itself when it is a root).
    Canvas* rootCanvas();
    RectTransform* rectTransform() const;

    /// The camera screen points are turned into canvas points with; null for
    /// an overlay (screen points are its world points).
    Camera* eventCamera() const;
    /// A screen point on the canvas' plane, in world coordinates.
    Vec3 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec3 world) const;
    /// True when the canvas is drawn in the overlay stage (not through world cameras).
    bool DrawsInScreenSpace() const { return renderMode != RenderMode::WorldSpace; }

    /// Places a screen-space root canvas over the screen (size, position,
    /// scale). UISystem calls it before each layout pass.
    void UpdateRootPlacement();

    /// Something in the canvas' tree changed since it was last laid out (or
    /// that layout itself moved something): UISystem lays it out again at its
    /// next pass. A new canvas starts marked.
    bool layoutDirty() const { return layoutDirty_; }
    void MarkLayoutDirty() { layoutDirty_ = true; }
    void ClearLayoutDirty() { layoutDirty_ = false; }

    void Awake() override;

private:
    bool UsesCamera() const { return renderMode == RenderMode::ScreenSpaceCamera && worldCamera; }

    bool layoutDirty_ = true;
};

} // namespace engine
