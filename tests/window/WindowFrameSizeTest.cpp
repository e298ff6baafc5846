// A window draws each frame at its own size: a 540 x 960 window paints a
// 540 x 960 frame, the logical screen scaled by one half (clips too), with
// text rasterised at the size it shows; FrameSize::Logical keeps 1080 x 1920
// whatever the window (screenshots of the logical screen).

#include "WindowFixture.hpp"

#include "engine/ui/FontLibrary.hpp"

#include <algorithm>

using namespace engine;

namespace {

class WindowFrameSizeTest : public WindowFixture {
protected:
    void Open(FrameSize size) {
        WindowOptions options;
        options.hidden = true;
        options.paceFrames = false;
        options.assetsDir = assets;
        options.width = 540;
        options.height = 960;
        options.frameSize = size;
        std::string error;
        ASSERT_TRUE(window.Open(options, error)) << error;
    }

    static constexpr const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    // A red panel, a yellow rectangle clipped to its left half and a line of
    // white text over a blue camera pass, in logical pixels.
    static DrawList Scene() {
        DrawList list;
        CameraView view;
        view.orthographicSize = 5.0f;
        view.background = {0, 0, 1, 1};
        list.AddCamera(view);
        RectDraw panel;
        panel.rect = {100, 100, 400, 200};
        panel.color = {1, 0, 0, 1};
        list.AddOverlay(0, 0, panel);
        RectDraw clipped;
        clipped.rect = {600, 100, 400, 400};
        clipped.color = {1, 1, 0, 1};
        clipped.clip = DrawRect{600, 100, 200, 400};
        list.AddOverlay(0, 1, clipped);
        TextDraw text;
        text.text = "Daylily";
        text.fontPath = kFont;
        text.pixelSize = 120;
        text.color = {1, 1, 1, 1};
        text.position = {100, 1700};
        list.AddOverlay(1, 0, text);
        return list;
    }

    SDL_Surface* Shoot() {
        window.Present(Scene());
        std::filesystem::path shot = root / "frame.png";
        std::string error;
        EXPECT_TRUE(window.SaveScreenshot(shot, error)) << error;
        SDL_Surface* loaded = IMG_Load(shot.string().c_str());
        if (!loaded) return nullptr;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return rgba;
    }

    // The columns of the frame where the text's ink is, between two rows (frame pixels, y up).
    static std::pair<int, int> InkColumns(SDL_Surface* s, int fromY, int toY) {
        int first = s->w, last = -1;
        for (int y = fromY; y < toY; ++y)
            for (int x = 0; x < s->w; ++x)
                if (PixelAt(s, x, y).g > 128 && PixelAt(s, x, y).b > 128) first = std::min(first, x), last = std::max(last, x);
        return {first, last + 1};
    }
};

TEST_F(WindowFrameSizeTest, AWindowDrawsItsFramesAtItsOwnSize) {
    Open(FrameSize::Window);
    EXPECT_EQ(window.frameWidth(), 540);
    EXPECT_EQ(window.frameHeight(), 960);
    EXPECT_FLOAT_EQ(window.frameScale(), 0.5f);
    SDL_Surface* s = Shoot();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 540);
    EXPECT_EQ(s->h, 960);
    // Each logical point is drawn at half its coordinates.
    SDL_Color panel = PixelAt(s, 150, 100), beside = PixelAt(s, 260, 100);
    EXPECT_GT(panel.r, 200);
    EXPECT_LT(panel.b, 60);
    EXPECT_GT(beside.b, 200);
    SDL_Color shown = PixelAt(s, 340, 150), clippedAway = PixelAt(s, 450, 150);
    EXPECT_GT(shown.g, 200);
    EXPECT_LT(shown.b, 60);
    EXPECT_GT(clippedAway.b, 200);
    EXPECT_LT(clippedAway.g, 60);
    // The text keeps its measured width at half the size.
    const float width = static_cast<float>(FontLibrary::Get(kFont).font->Measure("Daylily", 120)) * 0.5f;
    auto [first, last] = InkColumns(s, 800, 850);
    EXPECT_NEAR(first, 50, 0.12f * 60);
    EXPECT_NEAR(last, 50 + width, 0.12f * 60);
    SDL_FreeSurface(s);
}

TEST_F(WindowFrameSizeTest, ALogicalFrameStaysAtTheLogicalSizeInASmallWindow) {
    Open(FrameSize::Logical);
    EXPECT_EQ(window.frameWidth(), 1080);
    EXPECT_EQ(window.frameHeight(), 1920);
    SDL_Surface* s = Shoot();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->w, 1080);
    EXPECT_EQ(s->h, 1920);
    EXPECT_GT(PixelAt(s, 300, 200).r, 200);
    EXPECT_GT(PixelAt(s, 520, 200).b, 200);
    SDL_FreeSurface(s);
}

} // namespace
