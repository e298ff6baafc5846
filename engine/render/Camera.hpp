#pragma once
// An orthographic camera: it looks along +z from its object's position, and
// shows orthographicSize world units above and below its centre, with the
// width following the logical screen's aspect (1080 x 1920, Screen.hpp).
// Screen points are in logical pixels from the bottom-left corner; their z is
// the distance in front of the camera (world z = camera z + screen z).
// Cameras draw in order of `depth` (lowest first); a camera that does not
// clear draws over the ones before it. Rotation of the camera is not applied.

#include "engine/content/ContentAccess.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Vector.hpp"
#include "engine/render/DrawList.hpp"

namespace engine {

enum class CameraClear { SolidColor, Nothing };

class Camera : public Component {
public:
    /// The first active, enabled camera marked main (creation order); null if none.
    static Camera* main();

    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    float depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    bool isMain() const { return isMain_; }
    void SetMain(bool isMain) { isMain_ = isMain; }
    Color backgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    CameraClear clearFlags() const { return clear_; }
    void SetClearFlags(CameraClear c) { clear_ = c; }
    /// Layers the camera sees: bit i for object layer i (all by default).
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }

    /// Width over height of the view (the logical screen's).
    static float aspect();
    /// World units per logical pixel.
    float UnitsPerPixel() const;

    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Viewport points: (0, 0) bottom-left to (1, 1) top-right of the view.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;

    /// The camera's state as a draw pass.
    CameraView View() const;

    DAYLILY_REGISTERED_TYPE_NAME

private:
    DAYLILY_CONTENT_ACCESS
    float orthographicSize_ = 5.0f;
    float depth_ = 0.0f;
    bool isMain_ = false;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    CameraClear clear_ = CameraClear::SolidColor;
    int cullingMask_ = -1;
};

} // namespace engine
