/*
 * Checks how an orthographic camera converts between screen pixels, viewport fractions and world
 * points, and which camera counts as the main one. Tests build their cameras with MakeCamera,
 * convert points through them and compare vectors with ExpectNear. The expected values assume a
 * 1080 x 1920 screen with its origin at the bottom left, where a size of 5 is half the height of
 * the view in world units.
 */
#include "support/EngineFixture.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/Screen.hpp"

using namespace engine;

using CameraTest = EngineFixture;

namespace {
Camera* MakeCamera(const char* name, Vec3 position, float size, bool isMain) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    auto* cam = o->AddComponent<Camera>();
    cam->SetOrthographicSize(size);
    cam->SetMain(isMain);
    return cam;
}

void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
} // namespace

TEST_F(CameraTest, ScreenCornersAndCentreMapToTheOrthographicView) {
    Camera* cam = MakeCamera("Main Camera", {3, 1, -10}, 5.0f, true);
    // Half the view's width is half its height times the aspect ratio: 5 * 1080 / 1920 = 2.8125.
    float halfWidth = 5.0f * 1080.0f / 1920.0f;
    // The z of a screen point is the distance in front of the camera, so 10 from a camera at z =
    // -10 lands on z = 0.
    ExpectNear(cam->ScreenToWorldPoint({540, 960, 10}), {3, 1, 0});
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 0}), {3 - halfWidth, -4, -10});
    ExpectNear(cam->ScreenToWorldPoint({1080, 1920, 0}), {3 + halfWidth, 6, -10});
    ExpectNear(cam->WorldToScreenPoint({3, 6, 0}), {540, 1920, 10});
    ExpectNear(cam->WorldToViewportPoint({3 + halfWidth, -4, 0}), {1, 0, 10});
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 10}), {3, 1, 0});
    // Zooming out shows more world per pixel.
    cam->SetOrthographicSize(10.0f);
    ExpectNear(cam->ScreenToWorldPoint({1080, 1920, 10}), {3 + 2 * halfWidth, 11, 0});
}

TEST_F(CameraTest, WorldToScreenToWorldRoundTrips) {
    Camera* moving = MakeCamera("Main Camera", {12.5f, 1, -10}, 5.0f, true);
    Camera* fixed = MakeCamera("Static Camera", {0, 0, -10}, 5.0f, false);
    // Some points lie outside the view or off the z = 0 plane, so the round trip must neither
    // clamp to the screen nor lose depth.
    Vec3 points[] = {{0, 0, 0}, {12.5f, 1, 0}, {-3.25f, 7.5f, 0}, {100, -40, 2}, {12.6f, 0.9f, -1}};
    for (Camera* cam : {moving, fixed})
        for (Vec3 p : points) ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
    Vec3 screens[] = {{0, 0, 10}, {1080, 1920, 10}, {123.5f, 456.25f, 0}, {-50, 3000, 5}};
    // Looser because the result is in pixels: one pixel is about 0.0052 units, so a world error of
    // 0.0001 already shows as 0.02 pixels.
    for (Camera* cam : {moving, fixed})
        for (Vec3 s : screens) ExpectNear(cam->WorldToScreenPoint(cam->ScreenToWorldPoint(s)), s, 2e-2f);
}

TEST_F(CameraTest, DragMeasuredThroughAFixedCameraIgnoresTheMovingCamera) {
    Camera* moving = MakeCamera("Main Camera", {0, 0, -10}, 5.0f, true);
    Camera* fixed = MakeCamera("Static Camera", {0, 0, -10}, 5.0f, false);
    Vec3 press{300, 800, 10}, release{500, 600, 10};
    Vec3 before = fixed->ScreenToWorldPoint(release) - fixed->ScreenToWorldPoint(press);
    moving->transform().SetPosition({40, 3, -10});
    Vec3 after = fixed->ScreenToWorldPoint(release) - fixed->ScreenToWorldPoint(press);
    ExpectNear(before, after);
    // Through the moving camera the same screen points land elsewhere in the world.
    EXPECT_NEAR(moving->ScreenToWorldPoint(press).x - fixed->ScreenToWorldPoint(press).x, 40.0f, 1e-3f);
    // The view is 10 units high over 1920 pixels, so a drag of 200 pixels measures about 1.04
    // units.
    float perPixel = 10.0f / 1920.0f;
    ExpectNear(before, {200 * perPixel, -200 * perPixel, 0});
}

TEST_F(CameraTest, MainIsTheFirstActiveEnabledCameraMarkedMain) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera("Other", {}, 5, false);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* first = MakeCamera("First", {}, 5, true);
    Camera* second = MakeCamera("Second", {}, 5, true);
    EXPECT_EQ(Camera::main(), first);
    first->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // The flag counts when set after creation too; the two others are still marked main but are
    // inactive or disabled.
    other->SetMain(true);
    EXPECT_EQ(Camera::main(), other);
}
