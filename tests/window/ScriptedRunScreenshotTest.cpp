// The real Main scene with a scripted run, drawn in a window: the frame at
// frame 700 (the run in progress) is pixel for pixel the recorded golden.
// The engine builds its draw list every frame, as under a window; only the
// frame the golden shows is painted (painting the 699 before it took most of
// the whole suite's time, and the window keeps nothing from one to the next).
// After a change that is meant to show differently, record it again with
// DAYLILY_UPDATE_GOLDEN=1 and look at the new image before committing it.

#include "support/MainSceneRun.hpp"
#include "support/QuietConsole.hpp"
#include "support/TempFolder.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/RenderAssets.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/window/Window.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

const std::filesystem::path kGolden = MainSceneRun::SourceDir() / "tests/window/golden/scripted_run_frame700.png";

SDL_Surface* LoadRgba(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return s;
}

/// Pixels that differ between two same-sized images, or -1 when the sizes differ.
long DifferentPixels(SDL_Surface* a, SDL_Surface* b) {
    if (a->w != b->w || a->h != b->h) return -1;
    long n = 0;
    for (int y = 0; y < a->h; ++y) {
        auto* ra = static_cast<const uint32_t*>(a->pixels) + static_cast<size_t>(y) * (a->pitch / 4);
        auto* rb = static_cast<const uint32_t*>(b->pixels) + static_cast<size_t>(y) * (b->pitch / 4);
        for (int x = 0; x < a->w; ++x) n += ra[x] != rb[x];
    }
    return n;
}

} // namespace

TEST(ScriptedRunScreenshotTest, TheRunInProgressDrawsAsRecorded) {
    // The same driver everywhere: an X server may draw with other rounding.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QuietConsole quiet;
    engine::RenderAssets::ClearCache();
    TempFolder folder("scripted-run");
    const std::filesystem::path shot = folder / "frame.png";
    {
        MainSceneRun run(MainSceneRun::ScriptedRunInput());
        engine::Window window;
        engine::WindowOptions options;
        options.hidden = true;
        options.paceFrames = false;
        options.frameSize = engine::FrameSize::Logical; // the golden is of the logical screen
        options.assetsDir = engine::Paths::AssetsDir();
        std::string error;
        ASSERT_TRUE(window.Open(options, error)) << error;
        engine::RenderSystem* render = &run.render();
        render->SetBuildEveryFrame(true); // as in a window
        for (int f = 0; f < 700; ++f) run.engine().RunFrame();
        window.Present(render->drawList());
        ASSERT_TRUE(window.SaveScreenshot(shot, error)) << error;
        if (const char* update = std::getenv("DAYLILY_UPDATE_GOLDEN"); update && *update)
            std::filesystem::copy_file(shot, kGolden, std::filesystem::copy_options::overwrite_existing);
    }
    engine::RenderAssets::ClearCache();

    SDL_Surface* got = LoadRgba(shot);
    SDL_Surface* want = LoadRgba(kGolden);
    ASSERT_TRUE(got);
    ASSERT_TRUE(want) << kGolden;
    long differ = DifferentPixels(got, want);
    SDL_FreeSurface(got);
    SDL_FreeSurface(want);
    EXPECT_EQ(differ, 0) << "the frame differs from " << kGolden << "; it is kept in " << shot;
    if (differ != 0) folder.Keep();
}
