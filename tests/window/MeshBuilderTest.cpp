// The shapes the window draws, checked without a window.

#include "engine/window/HueShift.hpp"
#include "engine/window/MeshBuilder.hpp"
#include "engine/window/ScreenMapping.hpp"

#include <gtest/gtest.h>

using namespace engine;

namespace {
CameraView View() {
    CameraView v;
    v.position = {10, 2};
    v.orthographicSize = 5.0f; // 192 frame pixels per unit
    return v;
}
void ExpectPoint(SDL_FPoint p, float x, float y) {
    EXPECT_NEAR(p.x, x, 1e-3f);
    EXPECT_NEAR(p.y, y, 1e-3f);
}
} // namespace

TEST(ScreenMappingTest, FitsTheLogicalScreenCentredAndConvertsBothWays) {
    struct Case {
        int w, h;
        DrawRect viewport;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},        // the default: exactly half
        {1000, 960, {230, 0, 540, 960}},     // wider: bars left and right
        {540, 1200, {0, 120, 540, 960}},     // taller: bars above and below
    };
    for (const Case& c : cases) {
        ScreenMapping m(c.w, c.h);
        EXPECT_EQ(m.Viewport(), c.viewport) << c.w << "x" << c.h;
        Vec2 topLeft = m.WindowToLogical({c.viewport.x, c.viewport.y});
        EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
        EXPECT_NEAR(topLeft.y, 1920.0f, 1e-3f);
        Vec2 bottomRight = m.WindowToLogical({c.viewport.x + c.viewport.width, c.viewport.y + c.viewport.height});
        EXPECT_NEAR(bottomRight.x, 1080.0f, 1e-3f);
        EXPECT_NEAR(bottomRight.y, 0.0f, 1e-3f);
        Vec2 back = m.WindowToLogical(m.LogicalToWindow({123, 456}));
        EXPECT_NEAR(back.x, 123.0f, 1e-3f);
        EXPECT_NEAR(back.y, 456.0f, 1e-3f);
    }
    // Touches come as fractions of the window.
    Vec2 centre = ScreenMapping(540, 960).NormalizedToLogical({0.5f, 0.5f});
    EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 960.0f, 1e-3f);
}

TEST(MeshBuilderTest, SpriteQuadsPlaceThePivotRotateAndMirror) {
    SpriteDraw d;
    d.position = {10, 2}; // the camera's centre
    d.size = {2, 1};
    d.pivot = {0, 0};
    Mesh mesh;
    MeshBuilder::Sprite(d, ViewTransform::ForCamera(View()), 100, 50, {}, mesh);
    ASSERT_EQ(mesh.vertices.size(), 4u);
    ASSERT_EQ(mesh.indices.size(), 6u);
    // Vertices run bottom row first, left to right; frame y grows downwards.
    ExpectPoint(mesh.vertices[0].position, 540, 960);
    ExpectPoint(mesh.vertices[1].position, 540 + 384, 960);
    ExpectPoint(mesh.vertices[3].position, 540 + 384, 960 - 192);
    // Texture rows run down from the top: the quad's bottom is the texture's last row
    // (sampled at its centre, so nothing next to the source bleeds in).
    EXPECT_FLOAT_EQ(mesh.vertices[0].tex_coord.y, 49.5f / 50.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].tex_coord.y, 0.5f / 50.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[0].tex_coord.x, 0.5f / 100.0f);

    mesh.Clear();
    d.flipX = true;
    MeshBuilder::Sprite(d, ViewTransform::ForCamera(View()), 100, 50, {}, mesh);
    ExpectPoint(mesh.vertices[1].position, 540 - 384, 960); // mirrored about the pivot
    EXPECT_FLOAT_EQ(mesh.vertices[1].tex_coord.x, 99.5f / 100.0f);

    mesh.Clear();
    d.flipX = false;
    d.rotation = 90.0f;
    MeshBuilder::Sprite(d, ViewTransform::ForCamera(View()), 100, 50, {}, mesh);
    ExpectPoint(mesh.vertices[1].position, 540, 960 - 384); // turned counter-clockwise: now pointing up
}

TEST(MeshBuilderTest, TilesCutTheSourceRowByRowFromTheTopLeft) {
    SpriteDraw d;
    d.tilesX = 3;
    d.tilesY = 2;
    struct Case {
        int tile;
        PixelRect expected;
    } cases[] = {{0, {0, 0, 40, 30}}, {2, {80, 0, 40, 30}}, {4, {40, 30, 40, 30}}, {7, {40, 0, 40, 30}}};
    for (const Case& c : cases) {
        d.tile = c.tile;
        EXPECT_EQ(MeshBuilder::SourceOf(d, 120, 60), c.expected) << c.tile;
    }
    d.source = {10, 10, 60, 20};
    d.tile = 5;
    EXPECT_EQ(MeshBuilder::SourceOf(d, 120, 60), (PixelRect{50, 20, 20, 10}));
}

TEST(MeshBuilderTest, MaskedQuadsFadeOnlyInsideTheCircle) {
    MaskEffect mask;
    mask.active = true;
    mask.centre = {0, 0};
    mask.radius = 1.0f;
    mask.tint = {1, 0, 0, 0.2f};
    EXPECT_FLOAT_EQ(mask.Weight({0.5f, 0}), 1.0f);
    EXPECT_FLOAT_EQ(mask.Weight({1.5f, 0}), 0.0f);
    float rim = mask.Weight({0.9f, 0});
    EXPECT_GT(rim, 0.0f);
    EXPECT_LT(rim, 1.0f);
    Color inside = mask.Apply({1, 1, 1, 1}, {0, 0});
    EXPECT_FLOAT_EQ(inside.r, 1.0f);
    EXPECT_FLOAT_EQ(inside.g, 0.0f);
    EXPECT_FLOAT_EQ(inside.a, 0.2f);

    SpriteDraw d;
    d.position = {0, 0};
    d.size = {4, 4};
    Mesh mesh;
    MeshBuilder::Sprite(d, ViewTransform::ForCamera(CameraView{}), 0, 0, mask, mesh);
    ASSERT_EQ(mesh.vertices.size(), 17u * 17u);
    const SDL_Vertex& centre = mesh.vertices[8 * 17 + 8];
    const SDL_Vertex& corner = mesh.vertices[0];
    EXPECT_EQ(centre.color.a, 51);
    EXPECT_EQ(centre.color.g, 0);
    EXPECT_EQ(corner.color.a, 255);
    // Screen-space quads are never masked.
    mesh.Clear();
    d.space = DrawSpace::Screen;
    MeshBuilder::Sprite(d, ViewTransform::ForScreen(), 0, 0, mask, mesh);
    EXPECT_EQ(mesh.vertices.size(), 4u);
}

TEST(MeshBuilderTest, LinesKeepTheirWidthAtJointsAndRunUAlongTheLength) {
    LineDraw d;
    d.space = DrawSpace::Screen;
    d.points = {{100, 100}, {300, 100}, {300, 400}};
    d.colors = {Color::White(), Color::White(), Color::White()};
    d.widths = {20, 20, 10};
    Mesh mesh;
    MeshBuilder::Line(d, ViewTransform::ForScreen(), mesh);
    ASSERT_EQ(mesh.vertices.size(), 6u);
    ASSERT_EQ(mesh.indices.size(), 12u);
    // First point: offsets straight up and down by half the width (frame y is down).
    ExpectPoint(mesh.vertices[0].position, 100, 1920 - 110);
    ExpectPoint(mesh.vertices[1].position, 100, 1920 - 90);
    // The corner is mitred: the outer vertex sits diagonally at half width on both edges.
    ExpectPoint(mesh.vertices[3].position, 310, 1920 - 90);
    ExpectPoint(mesh.vertices[2].position, 290, 1920 - 110);
    EXPECT_FLOAT_EQ(mesh.vertices[2].tex_coord.x, 0.4f); // 200 of 500
    EXPECT_FLOAT_EQ(mesh.vertices[5].tex_coord.x, 1.0f);
    // Mismatched lists draw nothing rather than read past the end.
    d.widths.pop_back();
    mesh.Clear();
    MeshBuilder::Line(d, ViewTransform::ForScreen(), mesh);
    EXPECT_TRUE(mesh.vertices.empty());
}

TEST(MeshBuilderTest, NineSliceBordersKeepTheirSizeUntilTheRectIsTooSmall) {
    RectDraw d;
    d.rect = {0, 0, 200, 100};
    d.texture = "UI/panel";
    d.borderLeft = d.borderRight = 20;
    d.borderBottom = d.borderTop = 10;
    Mesh mesh;
    MeshBuilder::Rect(d, ViewTransform::ForScreen(), 60, 40, mesh);
    ASSERT_EQ(mesh.vertices.size(), 16u);
    EXPECT_EQ(mesh.indices.size(), 54u);
    EXPECT_FLOAT_EQ(mesh.vertices[1].position.x, 20.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, 180.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[1].tex_coord.x, 20.0f / 60.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[4].position.y, 1920.0f - 10.0f);
    d.rect.width = 20; // narrower than both borders: they share it
    mesh.Clear();
    MeshBuilder::Rect(d, ViewTransform::ForScreen(), 60, 40, mesh);
    EXPECT_FLOAT_EQ(mesh.vertices[1].position.x, 10.0f);
    EXPECT_FLOAT_EQ(mesh.vertices[2].position.x, 10.0f);
}

TEST(HueShiftTest, StepsWrapAndATurnOfAThirdCyclesThePrimaries) {
    struct Case {
        float shift;
        int step;
    } cases[] = {{0.0f, 0}, {1.0f, 0}, {0.5f, 32}, {-0.25f, 48}, {1.25f, 16}, {0.999f, 0}};
    for (const Case& c : cases) EXPECT_EQ(HueShift::Step(c.shift), c.step) << c.shift;
    unsigned char r = 255, g = 0, b = 0;
    HueShift::RotatePixel(1.0f / 3.0f, r, g, b);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(g, 255);
    EXPECT_EQ(b, 0);
    unsigned char grey[3] = {90, 90, 90};
    HueShift::RotatePixel(0.37f, grey[0], grey[1], grey[2]);
    EXPECT_EQ(grey[0], 90); // greys have no hue to turn
    EXPECT_EQ(grey[2], 90);
}
