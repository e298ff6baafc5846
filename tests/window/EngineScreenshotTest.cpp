// A scene with every kind of element the engine draws, rendered in a window
// and written as a PNG. Set DAYLILY_SCREENSHOT_OUT to a file to keep the image
// (docs/screenshot-engine.png is made this way).

#include "WindowFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawSource.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"

#include <cmath>

using namespace engine;

namespace {

// An absolute path outside the repository, unlike the sprites, so the text depends on a font
// installed on the machine.
constexpr const char* kFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// A missing sprite marks the test as failed, with its sheet and name, but does not stop it: EXPECT
// is not fatal, and the null pointer goes back to the caller, which has to check before reading
// from it.
std::shared_ptr<const Sprite> SpriteOf(const char* sheet, const char* name) {
    auto s = RenderAssets::LoadSprite(sheet, name);
    EXPECT_TRUE(s) << sheet << "/" << name;
    return s;
}

// Returns the renderer so the caller can go on to set a layer, material, flip or colour. Position
// and scale are set before the component is added; the sorting layer is left at its default.
SpriteRenderer* Place(const char* name, const char* sheet, const char* sprite, Vec3 position, int order,
                      Vec3 scale = Vec3::One()) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(SpriteOf(sheet, sprite));
    r->SetSortingOrder(order);
    return r;
}

/// The interface layer: drawn as a UI canvas would, straight into the list.
class Hud : public DrawSource {
public:
    // Positions are pixels of the 1080 by 1920 frame with y growing upwards: the coin counter
    // spans 1760 to 1870, near the top, and the panel 150 to 450, near the bottom. The last
    // argument of each helper is the order within the overlay: panels 0, icons and the button 1,
    // text 2, so a label lies over what it names.
    void EmitDraws(DrawList& list) override {
        Sliced(list, "Sprites/UI/panels", "coin_counter", {40, 1760, 330, 110}, 0);
        Icon(list, "Sprites/Pickups/icons", "coin_icon", {95, 1815}, 80, 1);
        Label(list, "128", 64, {160, 1858}, Color(0.35f, 0.22f, 0.05f, 1), 2);
        Icon(list, "Sprites/UI/icons", "icon_settings", {990, 1815}, 110, 1);

        Sliced(list, "Sprites/UI/panels", "panel", {90, 150, 900, 300}, 0);
        Label(list, "Drag to aim, release to jump!", 52, {150, 420}, Color(0.25f, 0.2f, 0.15f, 1), 2);
        Sliced(list, "Sprites/UI/buttons", "button_green", {340, 190, 400, 140}, 1);
        Label(list, "PLAY", 72, {455, 305}, Color::White(), 2);

        // A name tag over the ghost, in world space (a world canvas).
        TextDraw tag;
        tag.space = DrawSpace::World;
        tag.text = "Mia#1234";
        tag.fontPath = kFont;
        tag.pixelSize = 40;
        // Turns font pixels into world units: 40 / 128 gives text about 0.31 units high.
        tag.scale = 1.0f / 128.0f;
        tag.color = Color(1, 1, 1, 0.85f);
        tag.position = {-0.05f, -1.0f};
        list.AddWorldForEachCamera(0, 0, 50, 0.0f, tag);
    }

private:
    // The texture is the whole sheet and the source rectangle picks the sprite out of it. The
    // border's x, y, z and w are left, bottom, right and top. A missing sprite is skipped, as
    // SpriteOf has already failed the test.
    static void Sliced(DrawList& list, const char* sheet, const char* name, DrawRect rect, int order) {
        auto s = SpriteOf(sheet, name);
        if (!s) return;
        RectDraw d;
        d.rect = rect;
        d.texture = s->sheetPath;
        d.source = s->rect;
        d.borderLeft = s->border.x;
        d.borderBottom = s->border.y;
        d.borderRight = s->border.z;
        d.borderTop = s->border.w;
        list.AddOverlay(0, order, d);
    }
    // Takes the centre, where Sliced takes the lower left corner, and uses one size for both width
    // and height.
    static void Icon(DrawList& list, const char* sheet, const char* name, Vec2 centre, float size, int order) {
        auto s = SpriteOf(sheet, name);
        if (!s) return;
        SpriteDraw d;
        d.space = DrawSpace::Screen;
        d.texture = s->sheetPath;
        d.source = s->rect;
        d.position = centre;
        d.size = {size, size};
        list.AddOverlay(0, order, d);
    }
    // The position is the upper left corner and the text hangs down from it: "PLAY" starts at 305
    // with size 72, so it ends near 233, inside the button's 190 to 330.
    static void Label(DrawList& list, const char* text, int size, Vec2 topLeft, Color color, int order) {
        TextDraw d;
        d.text = text;
        d.fontPath = kFont;
        d.pixelSize = size;
        d.color = color;
        d.position = topLeft;
        list.AddOverlay(0, order, d);
    }
};

class EngineScreenshotTest : public WindowFixture {
protected:
    EngineScreenshotTest() {
        // Set before BuildScene loads any sprite, and kept in a member because the window options
        // need the same folder.
        repoAssets = std::filesystem::path(DAYLILY_SOURCE_DIR) / "assets";
        Paths::SetAssetsDir(repoAssets);
    }

    void BuildScene() {
        render = engine->AddSystem(std::make_unique<RenderSystem>());
        render->AddSource(&hud);
        ConstructionScope scope;
        GameObject* camObject = GameObject::Create("Main Camera");
        camObject->transform().SetPosition({0, 0, -10});
        auto* cam = camObject->AddComponent<Camera>();
        // The test turns world points into pixels through Camera::main(), so this camera has to be
        // the main one.
        cam->SetMain(true);
        cam->SetOrthographicSize(6);

        // Background, back to front.
        Place("Sky", "Sprites/Backgrounds/sky", "sky", {0, 0, 0}, -100, {13.6f, 1.01f, 1})->SetSortingLayer(-1);
        // Layer -1 keeps the whole background, the sky included, behind the sprites left on the
        // default layer. Within it the order runs from -100 for the sky to -70 for the hills.
        Place("Sun", "Sprites/Backgrounds/sky", "sun", {2.0f, 4.3f, 0}, -90)->SetSortingLayer(-1);
        Place("Cloud", "Sprites/Backgrounds/sky", "cloud_0", {-1.6f, 3.6f, 0}, -80)->SetSortingLayer(-1);
        Place("Cloud2", "Sprites/Backgrounds/sky", "cloud_2", {2.4f, 2.4f, 0}, -80)->SetSortingLayer(-1);
        Place("Hills", "Sprites/Backgrounds/hills_far", "hills_far", {0, -3.2f, 0}, -70)->SetSortingLayer(-1);
        // Four tiles two units apart, at x -3, -1, 1 and 3. Order 10 puts the water over the
        // platforms at 5 and under the reeds and fern at 11.
        for (int i = 0; i < 4; ++i)
            Place("Water", "Sprites/Level/water", "water_tile", {-3.0f + 2.0f * i, -3.0f, 0}, 10, {1, 3, 1});
        Place("Reeds", "Sprites/Level/scenery", "reeds_1", {-3.0f, -3.4f, 0}, 11);
        Place("Fern", "Sprites/Level/scenery", "fern", {3.0f, -3.3f, 0}, 11);

        // Platforms and the frog.
        Place("Pad", "Sprites/Level/platforms", "lilypad_large", {-1.5f, -2.55f, 0}, 5);
        Place("Log", "Sprites/Level/platforms", "log", {1.7f, -1.2f, 0}, 5);
        Place("PadSmall", "Sprites/Level/platforms", "lilypad_flower", {0.6f, 1.1f, 0}, 5);
        // The costume shares this position and takes the next order, 21, so it is drawn on the
        // frog. The pointer is kept because the ghost's mask needs the frog's position.
        SpriteRenderer* frog = Place("Frog", "Sprites/frog_green", "frog_green_0", {-1.5f, -2.0f, 0}, 20);
        Place("Costume", "Sprites/costume_tophat", "costume_tophat_0", {-1.5f, -2.0f, 0}, 21);

        // A hue-shifted frog (a shared material with "_HueShift").
        auto hue = std::make_shared<Material>("Rainbow", "HueShift");
        hue->SetFloat("_HueShift", 0.55f);
        // Cut from the same green sheet as the plain frog, so a difference in colour comes from
        // the material. The test samples both bodies to see it.
        SpriteRenderer* shifted = Place("HueFrog", "Sprites/frog_green", "frog_green_3", {1.7f, -0.55f, 0}, 20);
        shifted->SetSharedMaterial(hue);
        shifted->SetFlipX(true);

        // A ghost over the player: see-through in a circle around the frog.
        auto ghostMaterial = std::make_shared<Material>("Ghost", "Ghost/Mask");
        SpriteRenderer* ghost = Place("Ghost", "Sprites/frog_purple", "frog_purple_1", {-0.9f, -1.75f, 0}, 22);
        ghost->SetSharedMaterial(ghostMaterial);
        ghost->SetColor({1, 1, 1, 0.9f});
        auto own = ghost->material(); // each ghost's own values
        // Copied once, which is enough while the frog stands still; a moving frog would need this
        // set again each frame. The ghost's centre is about 0.65 units from the frog, a little
        // beyond the radius of 0.55, so the circle cuts into only part of the ghost.
        own->SetVector("_PlayerPosition", Vec4(frog->transform().position(), 0));
        own->SetFloat("_MaskRadius", 0.55f);
        own->SetColor("_MaskColor", {0, 0, 0, 0.35f});

        // The aiming line with a colour gradient.
        auto* aim = GameObject::Create("Aim")->AddComponent<LineRenderer>();
        aim->SetPositions({{-1.5f, -2.0f, 0}, {-0.6f, -0.6f, 0}, {0.2f, 0.2f, 0}});
        aim->SetColors({1, 1, 1, 1}, {1, 0.85f, 0.2f, 0.1f});
        aim->SetStartWidth(2.0f);
        aim->SetEndWidth(0.6f);
        // Scales both widths, so the line tapers from 2.0 * 0.06 = 0.12 to 0.6 * 0.06 = 0.036.
        aim->SetWidthMultiplier(0.06f);
        aim->SetSortingOrder(1000);

        // Coins spinning by frames.
        AnimatorState spin;
        spin.name = "Spin";
        spin.frames = RenderAssets::LoadSpriteSheet("Sprites/Pickups/coin")->sprites();
        spin.frameRate = 12;
        spin.loop = true;
        for (int i = 0; i < 3; ++i) {
            GameObject* coin = GameObject::Create("Coin");
            coin->transform().SetPosition({0.1f + 0.55f * i, 2.3f, 0});
            coin->AddComponent<SpriteRenderer>()->SetSortingOrder(15);
            auto* animator = coin->AddComponent<Animator>();
            animator->AddState(spin);
            animator->Play("Spin");
            // At 12 frames a second 0.25 s is three frames, so the coins begin 0, 3 and 6 frames
            // into the spin and do not turn in step. This comes after Play, as there is no running
            // state to advance before it.
            animator->Advance(0.25f * i);
        }

        // A trail behind a flying object, textured, with sheet particles.
        flyer = GameObject::Create("Flyer");
        auto* trail = flyer->AddComponent<TrailRenderer>();
        auto trailMaterial = std::make_shared<Material>("Rainbow trail");
        trailMaterial->SetMainTexture("Customization/Trails/trail_gold");
        trail->SetSharedMaterial(trailMaterial);
        trail->SetTime(1.0f);
        trail->SetStartWidth(0.45f);
        trail->SetEndWidth(0.05f);
        trail->SetColors({1, 1, 1, 1}, {1, 1, 1, 0.2f});
        trail->SetSortingOrder(18);
        auto* sparkle = flyer->AddComponent<ParticleSystem>();
        auto sparkleMaterial = std::make_shared<Material>("Rainbow particles");
        sparkleMaterial->SetMainTexture("Customization/Trails/trail_gold_particles");
        sparkle->SetSharedMaterial(sparkleMaterial);
        sparkle->SetTextureSheetTiles(4, 1);
        sparkle->sheetAnimation = false;
        sparkle->rateOverTime = 25;
        sparkle->startLifetime = ParticleRange(0.5f, 0.9f);
        sparkle->startSpeed = ParticleRange(0.2f, 0.8f);
        sparkle->startSize = ParticleRange(0.15f, 0.3f);
        sparkle->shapeAngle = 180;
        // Sparkles stay where they were emitted while the flyer moves on, instead of being carried
        // along with it.
        sparkle->simulationSpace = ParticleSpace::World;
        // White all the way, with alpha going from 1 to 0, so a particle fades out instead of
        // vanishing at the end of its life.
        sparkle->colorOverLifetime = Gradient({{Color::White(), 0}, {Color::White(), 1}}, {{1, 0}, {0, 1}});
        // A fixed seed, here and for the stars, keeps the random ranges from changing the picture
        // between runs.
        sparkle->randomSeed = 5;
        sparkle->SetSortingOrder(19);

        // A burst of stars from the landing.
        GameObject* burst = GameObject::Create("Landing");
        burst->transform().SetPosition({1.7f, -0.9f, 0});
        auto* stars = burst->AddComponent<ParticleSystem>();
        auto starMaterial = std::make_shared<Material>("Stars");
        starMaterial->SetMainTexture("Sprites/Particles/stars");
        stars->SetSharedMaterial(starMaterial);
        stars->SetTextureSheetTiles(3, 1);
        stars->sheetAnimation = false;
        stars->looping = false;
        stars->rateOverTime = 0;
        // With a rate of 0 and no looping, these 14 stars at time 0 are all that the system emits.
        stars->bursts = {{0.0f, 14}};
        stars->startLifetime = ParticleRange(1.0f, 1.4f);
        stars->startSpeed = ParticleRange(1.0f, 2.2f);
        stars->startSize = ParticleRange(0.2f, 0.4f);
        stars->angularVelocity = ParticleRange(-180, 180);
        stars->shapeAngle = 70;
        stars->gravityModifier = 0.25f;
        stars->randomSeed = 11;
        stars->SetSortingOrder(30);
    }

    /// The flyer's path: an arc from the upper left down towards the small lily pad.
    void MoveFlyer(int frame) {
        // The sine lifts the straight line from (-3, 3.2) to (0.4, 1.8) by up to 0.9 at its
        // middle. The test ends with frame 39, where t is 39 / 45 = 0.87 and the flyer is near
        // (-0.05, 2.35), so the picture catches it in the air.
        float t = static_cast<float>(frame) / 45.0f;
        float x = -3.0f + 3.4f * t;
        float y = 3.2f - 1.4f * t + 0.9f * std::sin(t * 3.14159f);
        flyer->transform().SetPosition({x, y, 0});
    }

    std::filesystem::path repoAssets;
    Hud hud;
    // Null until BuildScene runs. The engine owns the system; this pointer is for reading its draw
    // list.
    RenderSystem* render = nullptr;
    GameObject* flyer = nullptr;
};

} // namespace

// Plays 40 frames into a hidden window, saves the last one and reads the file back. The checks are
// loose bounds on a few pixels, not a comparison with a stored image, so small changes in the art
// or the drawing do not break them.
TEST_F(EngineScreenshotTest, EveryKindOfElementDrawsIntoTheScreenshot) {
    engine::WindowOptions options;
    options.hidden = true;
    options.paceFrames = false;
    // The checks below expect a frame of 1080 by 1920, and the HUD's positions and the sampled
    // pixels are written for that size.
    options.frameSize = engine::FrameSize::Logical;
    options.assetsDir = repoAssets;
    std::string error;
    ASSERT_TRUE(window.Open(options, error)) << error;
    BuildScene();
    // The flyer moves before the frame runs, so the trail and sparkles see its new place, and the
    // list is presented after it has been built. A single frame would show hardly any trail or
    // particles.
    for (int f = 0; f < 40; ++f) {
        MoveFlyer(f);
        engine->RunFrame();
        window.Present(render->drawList());
    }
    std::filesystem::path shot = root / "engine.png";
    ASSERT_TRUE(window.SaveScreenshot(shot, error)) << error;
    // An unset or empty variable leaves only the copy under root.
    if (const char* out = std::getenv("DAYLILY_SCREENSHOT_OUT"); out && *out) {
        ASSERT_TRUE(window.SaveScreenshot(out, error)) << error;
    }
    // Comes after the saves, so errors logged while loading, drawing or saving count too.
    EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << testing::PrintToString(log.Messages());

    SDL_Surface* loaded = IMG_Load(shot.string().c_str());
    ASSERT_TRUE(loaded);
    // RGBA32 has its bytes in the order R, G, B, A on every machine, whatever format the PNG was
    // loaded in. The conversion makes a new surface, so the loaded one can be freed at once.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(s->w, 1080);
    ASSERT_EQ(s->h, 1920);
    // Sky above, not the black of an empty frame.
    SDL_Color sky = PixelAt(s, 540, 1500);
    EXPECT_GT(sky.b, 120);
    // The hue-shifted frog is not green where the plain frog's body is.
    Camera* cam = Camera::main();
    // Both points lie 0.25 below their frog's centre, on the same part of the body and clear of
    // the first frog's hat. They repeat positions from BuildScene and have to change with them.
    Vec3 plain = cam->WorldToScreenPoint({-1.5f, -2.25f, 0});
    Vec3 turned = cam->WorldToScreenPoint({1.7f, -0.8f, 0});
    SDL_Color a = PixelAt(s, static_cast<int>(plain.x), static_cast<int>(plain.y));
    SDL_Color b = PixelAt(s, static_cast<int>(turned.x), static_cast<int>(turned.y));
    EXPECT_GT(a.g, a.r);
    EXPECT_GT(a.g, a.b);
    // Asks only that green is not the strongest channel, without pinning the exact hue. The int
    // casts make the message show numbers, since an 8-bit channel would print as a character.
    EXPECT_FALSE(b.g > b.r && b.g > b.b) << int(b.r) << "," << int(b.g) << "," << int(b.b);
    // The interface panel covers the bottom of the screen.
    SDL_Color panel = PixelAt(s, 150, 300);
    // The point (150, 300) is inside the panel, left of the button that starts at x 340 and below
    // the line of text, so it shows the panel's own colour.
    EXPECT_GT(panel.r, 150);
    SDL_FreeSurface(s);
}
