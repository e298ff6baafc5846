// What the window draws: camera passes, sorting, sprites, textures, the hue
// shift and the see-through circle, lines, nine-slices, text, clipping.

#include "WindowFixture.hpp"

#include "engine/render/Material.hpp"
#include "engine/ui/FontLibrary.hpp"

using namespace engine;

namespace {

// Draws small hand-made lists into a hidden window and reads single pixels of the resulting
// screenshot. A test fills a DrawList with a camera pass and world or overlay items, Capture
// presents it and loads the saved frame, and PixelAt picks points with y counted from the bottom.
// Expected points come from the view: the world origin falls on pixel (540, 960) and one unit is
// 192 pixels. Surfaces returned by Capture belong to the test, which frees them.
class WindowDrawTest : public WindowFixture {
protected:
    // Runs after the WindowFixture constructor has made the assets folder and chosen the video
    // driver, both of which opening the window relies on.
    WindowDrawTest() { OpenWindow(); }

    static CameraView View(Color background = {0, 0, 1, 1}) {
        CameraView v;
        v.position = {0, 0};
        // Half the height of the view in world units: 10 units over 1920 pixels give 192 pixels
        // per unit, and the 1080 pixel width shows about 2.8 units to either side of the centre.
        v.orthographicSize = 5.0f; // 192 frame pixels per unit
        v.background = background;
        return v;
    }
    // The position is the centre of the quad: size 1 at the origin covers pixels 444 to 636
    // across.
    static SpriteDraw Quad(Vec2 position, Vec2 size, Color color, std::string texture = {}) {
        SpriteDraw d;
        d.position = position;
        d.size = size;
        d.color = color;
        d.texture = std::move(texture);
        return d;
    }
    // Compares red, green and blue but not alpha. The tolerance takes up rounding, and tests with
    // filtered textures pass a wider one.
    static void ExpectColor(SDL_Color c, int r, int g, int b, int tolerance = 6) {
        EXPECT_NEAR(c.r, r, tolerance);
        EXPECT_NEAR(c.g, g, tolerance);
        EXPECT_NEAR(c.b, b, tolerance);
    }
};

} // namespace

TEST_F(WindowDrawTest, CameraPassesClearAndDrawInSortingOrderWithTheOverlayOnTop) {
    DrawList list;
    int cam = list.AddCamera(View());
    // The third argument decides here: 2 is drawn after 1, whatever the order of adding.
    list.AddWorld(cam, 0, 2, 0, Quad({0, 0}, {1, 1}, {1, 0, 0, 1}));    // red on top of...
    list.AddWorld(cam, 0, 1, 0, Quad({0.5f, 0}, {1, 1}, {0, 1, 0, 1})); // ...green, though added later
    RectDraw panel;
    panel.rect = {0, 0, 100, 100};
    panel.color = {1, 1, 1, 1};
    list.AddOverlay(0, 0, panel);
    // A second camera that does not clear draws over the first pass.
    CameraView over = View();
    over.clearSolid = false;
    // Moving the camera 2 units left shifts what it sees 384 pixels right, so the yellow square
    // lands around x = 924, clear of the red and green ones.
    over.position = {-2, 0};
    int second = list.AddCamera(over);
    list.AddWorld(second, 0, 0, 0, Quad({0, 0}, {0.5f, 0.5f}, {1, 1, 0, 1}));

    SDL_Surface* s = Capture(list);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 1080);
    EXPECT_EQ(s->h, 1920);
    ExpectColor(PixelAt(s, 1000, 1800), 0, 0, 255);   // background
    // Green covers x from 540 to 732 and red from 444 to 636, so both cover this pixel and the
    // sorting order decides it.
    ExpectColor(PixelAt(s, 540, 960), 255, 0, 0);     // red drawn after green where they overlap
    // x = 690 is past the right edge of red at 636 and still inside green.
    ExpectColor(PixelAt(s, 540 + 150, 960), 0, 255, 0);
    ExpectColor(PixelAt(s, 50, 50), 255, 255, 255);   // the overlay, bottom-left origin
    ExpectColor(PixelAt(s, 540 + 384, 960), 255, 255, 0); // world (0, 0) seen from x = -2
    SDL_FreeSurface(s);
}

TEST_F(WindowDrawTest, TexturesTileSourcesFlipsAndHueShift) {
    // A 32 x 16 texture: left half red, right half green (wide enough that
    // filtering only blends at the seam).
    std::filesystem::path file = assets / "Sprites/pair.png";
    // The file has to exist before the first Present that names it, so the texture is written
    // ahead of the list.
    std::filesystem::create_directories(file.parent_path());
    SDL_Surface* img = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 16, 16}, right{16, 0, 16, 16};
    SDL_FillRect(img, &left, SDL_MapRGBA(img->format, 255, 0, 0, 255));
    SDL_FillRect(img, &right, SDL_MapRGBA(img->format, 0, 255, 0, 255));
    ASSERT_EQ(IMG_SavePNG(img, file.string().c_str()), 0);
    SDL_FreeSurface(img);

    DrawList list;
    int cam = list.AddCamera(View());
    SpriteDraw whole = Quad({-1.5f, 2}, {1, 1}, Color::White(), "Sprites/pair");
    list.AddWorld(cam, 0, 0, 0, whole);
    SpriteDraw flipped = whole;
    flipped.position = {0, 2};
    flipped.flipX = true;
    list.AddWorld(cam, 0, 0, 0, flipped);
    SpriteDraw tile = whole;
    tile.position = {1.5f, 2};
    // Splits the texture into two columns counted from 0, so tile 1 is the green one. It is
    // stretched over the whole quad.
    tile.tilesX = 2;
    tile.tile = 1; // the right half only
    list.AddWorld(cam, 0, 0, 0, tile);
    auto hue = std::make_shared<Material>("Hue", "HueShift");
    // A third of a full turn of the hue circle, which is 120 degrees.
    hue->SetFloat("_HueShift", 1.0f / 3.0f); // red turns green, green turns blue
    SpriteDraw shifted = whole;
    shifted.position = {0, -2};
    shifted.material = hue;
    list.AddWorld(cam, 0, 0, 0, shifted);

    SDL_Surface* s = Capture(list);
    ASSERT_TRUE(s);
    int y = 960 + 384; // world y = 2
    // The quad is centred on x = 252 and reaches 96 pixels to each side. Points 60 pixels from the
    // centre lie well inside a half, away from the blended seam and the outer edge.
    ExpectColor(PixelAt(s, 540 - 288 - 60, y), 255, 0, 0, 30);
    ExpectColor(PixelAt(s, 540 - 288 + 60, y), 0, 255, 0, 30);
    ExpectColor(PixelAt(s, 540 - 60, y), 0, 255, 0, 30); // mirrored
    ExpectColor(PixelAt(s, 540 + 60, y), 255, 0, 0, 30);
    // This point would be red if the whole texture were drawn.
    ExpectColor(PixelAt(s, 540 + 288 - 60, y), 0, 255, 0, 30); // the tile is all green
    ExpectColor(PixelAt(s, 540 - 60, 960 - 384), 0, 255, 0, 40);
    ExpectColor(PixelAt(s, 540 + 60, 960 - 384), 0, 0, 255, 40);
    SDL_FreeSurface(s);
}

TEST_F(WindowDrawTest, MaskMaterialTurnsTheObjectSeeThroughInsideTheCircleOnly) {
    DrawList list;
    int cam = list.AddCamera(View({0, 0, 0, 1}));
    auto ghost = std::make_shared<Material>("Ghost", "Ghost/Mask");
    ghost->SetFloat("_MaskRadius", 1.0f);
    // The circle is centred on world (-1, 0), which is pixel (348, 960), with a radius of 192
    // pixels. The quad spans x from 156 to 924, so it reaches well beyond the circle.
    ghost->SetVector("_PlayerPosition", Vec4(-1, 0, 0, 0));
    ghost->SetColor("_MaskColor", {0, 0, 0, 0.25f});
    SpriteDraw d = Quad({0, 0}, {4, 2}, Color::White());
    d.material = ghost;
    list.AddWorld(cam, 0, 0, 0, d);
    SDL_Surface* s = Capture(list);
    ASSERT_TRUE(s);
    SDL_Color inside = PixelAt(s, 540 - 192, 960);
    // x = 828 is 1.5 units right of the origin and 2.5 units from the circle's centre, but still
    // on the quad.
    SDL_Color outside = PixelAt(s, 540 + 288, 960);
    ExpectColor(outside, 255, 255, 255);
    // White at a quarter of its opacity over black would give about 64, so a limit of 40 also
    // requires the darkening by the mask colour.
    EXPECT_LT(inside.r, 40); // a quarter left and darkened toward black
    // The circle is the material's own: the same quad with a plain material is solid.
    d.material = std::make_shared<Material>("Plain");
    DrawList plain;
    plain.AddWorld(plain.AddCamera(View({0, 0, 0, 1})), 0, 0, 0, d);
    // Capture hands out a new surface each time, so the first one is freed before s is reused.
    SDL_FreeSurface(s);
    s = Capture(plain);
    ExpectColor(PixelAt(s, 540 - 192, 960), 255, 255, 255);
    SDL_FreeSurface(s);
}

TEST_F(WindowDrawTest, LinesNineSlicesTextAndClipping) {
    WriteSolidPng("UI/panel", 30, 30, 255, 255, 255);
    DrawList list;
    int cam = list.AddCamera(View({0, 0, 0, 1}));
    LineDraw line;
    line.points = {{-2, 3}, {2, 3}};
    line.colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    // Half a unit is 96 pixels, 48 to either side of the line's middle at row 1536. The black
    // check further down is 60 pixels above that row.
    line.widths = {0.5f, 0.5f};
    list.AddWorld(cam, 0, 0, 0, line);

    RectDraw sliced;
    sliced.rect = {100, 100, 400, 200};
    sliced.texture = "UI/panel";
    // Borders of 10 on a 30 pixel texture leave a middle of 10 to stretch. The texture is white,
    // so the panel shows the tint colour.
    sliced.borderLeft = sliced.borderRight = sliced.borderTop = sliced.borderBottom = 10;
    sliced.color = {0, 1, 0, 1};
    list.AddOverlay(0, 0, sliced);

    TextDraw text;
    text.text = "Daylily";
    text.fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    text.pixelSize = 120;
    text.color = {1, 1, 1, 1};
    // The top left corner of the text: glyphs hang down from y = 1700, so the ink is searched for
    // below that row and must be absent above it.
    text.position = {100, 1700};
    list.AddOverlay(1, 0, text);

    RectDraw clipped;
    clipped.rect = {600, 100, 400, 400};
    clipped.color = {1, 1, 0, 1};
    clipped.clip = DrawRect{600, 100, 200, 400}; // only the left half shows
    list.AddOverlay(0, 1, clipped);

    SDL_Surface* s = Capture(list);
    ASSERT_TRUE(s);
    // The line runs from x = 156 to 924. At 240 it is about 11 percent of the way along, so still
    // mostly red; at 840 it is mostly blue.
    SDL_Color left = PixelAt(s, 540 - 300, 960 + 576), right = PixelAt(s, 540 + 300, 960 + 576);
    EXPECT_GT(left.r, 180);
    EXPECT_LT(left.b, 80);
    EXPECT_GT(right.b, 180);
    EXPECT_LT(right.r, 80);
    ExpectColor(PixelAt(s, 540, 960 + 576 + 60), 0, 0, 0); // beyond the line's half width
    ExpectColor(PixelAt(s, 300, 200), 0, 255, 0);
    ExpectColor(PixelAt(s, 700, 300), 255, 255, 0);
    // Inside the rectangle, which ends at 1000, but outside its clip, which ends at 800.
    ExpectColor(PixelAt(s, 900, 300), 0, 0, 0);
    // Some white glyph pixels inside the text's box, none above it.
    int lit = 0;
    for (int x = 100; x < 600; x += 2)
        for (int y = 1560; y < 1700; y += 2) lit += PixelAt(s, x, y).r > 200;
    EXPECT_GT(lit, 100);
    int above = 0;
    for (int x = 100; x < 600; x += 4) above += PixelAt(s, x, 1760).r > 200;
    EXPECT_EQ(above, 0);
    SDL_FreeSurface(s);
}

TEST_F(WindowDrawTest, MissingTexturesAreLoggedOnceAndDrawNothing) {
    DrawList list;
    int cam = list.AddCamera(View({0, 0, 0, 1}));
    list.AddWorld(cam, 0, 0, 0, Quad({0, 0}, {1, 1}, Color::White(), "Sprites/none"));
    list.AddWorld(cam, 0, 0, 0, Quad({0, 0}, {1, 1}, Color::White(), "../outside"));
    // Three presents of the same list: a failure that was not remembered would be logged three
    // times.
    for (int i = 0; i < 3; ++i) window.Present(list);
    EXPECT_EQ(log.Count("Texture 'Sprites/none' could not be loaded"), 1);
    EXPECT_EQ(log.Count("Texture path '../outside' is not a valid asset path."), 1);
    SDL_Surface* s = Capture(list);
    // The background shows through, so no white quad stands in for a missing texture.
    ExpectColor(PixelAt(s, 540, 960), 0, 0, 0);
    SDL_FreeSurface(s);
}

TEST_F(WindowDrawTest, TextInkFillsTheBoxLayoutMeasuredAtAnyScale) {
    const std::string file = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The same font that layout measures with, so the drawn ink is checked against layout's own
    // numbers.
    const Font& font = *FontLibrary::Get(file).font;
    struct Case {
        std::string text;
        float scale; // 1: drawn at its own size; 0.5: rasterised at half
        Vec2 position;
    };
    // The three tops are far enough apart that the rows scanned for one text hold no ink of
    // another.
    const Case cases[] = {{"jiffy Wave", 1.0f, {100, 1700}}, {"jiffy Wave", 0.5f, {100, 900}},
                          {"AVATAR", 1.5f, {100, 500}}};
    DrawList list;
    list.AddCamera(View({0, 0, 0, 1}));
    for (const Case& c : cases) {
        TextDraw d;
        d.text = c.text;
        d.fontPath = file;
        d.pixelSize = 100;
        d.color = {1, 1, 1, 1};
        d.position = c.position;
        d.scale = c.scale;
        list.AddOverlay(0, 0, d);
    }
    SDL_Surface* s = Capture(list);
    ASSERT_TRUE(s);
    for (const Case& c : cases) {
        // Measured at the unscaled size of 100 and multiplied afterwards: at scale 0.5 the box is
        // half of what layout measured.
        const float width = static_cast<float>(font.Measure(c.text, 100)) * c.scale;
        const float height = static_cast<float>(font.Metrics(100).height) * c.scale;
        // Start values that any lit pixel replaces. With no ink, first stays at the frame width
        // and the check below fails.
        int first = s->w, last = -1;
        for (int y = static_cast<int>(c.position.y - height); y < static_cast<int>(c.position.y); ++y)
            for (int x = 0; x < s->w; ++x)
                if (PixelAt(s, x, y).r > 128) first = std::min(first, x), last = std::max(last, x);
        // The ink starts and ends within a side bearing of the measured box.
        const float bearing = 0.12f * 100 * c.scale;
        // The allowance grows with the scale: 6 pixels at 0.5, 12 at 1 and 18 at 1.5.
        EXPECT_NEAR(first, c.position.x, bearing) << c.text << " at " << c.scale;
        // One is added because last is the index of the last lit column, while the box ends at
        // that column's right edge.
        EXPECT_NEAR(last + 1, c.position.x + width, bearing) << c.text << " at " << c.scale;
        int above = 0;
        for (int x = 0; x < s->w; x += 2) above += PixelAt(s, x, static_cast<int>(c.position.y) + 3).r > 128;
        EXPECT_EQ(above, 0) << c.text << " at " << c.scale;
    }
    SDL_FreeSurface(s);
}
