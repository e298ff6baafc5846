#pragma once
// A fresh engine and an open, hidden window per test. Without an X display the
// off-screen video driver is asked for, so the tests run anywhere (under
// xvfb-run they use the X server).

#include "support/EngineFixture.hpp"
#include "support/TempFolder.hpp"

#include "engine/render/DrawList.hpp"
#include "engine/render/RenderAssets.hpp"
#include "engine/window/Window.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

class WindowFixture : public EngineFixture {
protected:
    WindowFixture() {
        std::filesystem::create_directories(assets);
        platform.SetAssetsDir(assets);
        engine::RenderAssets::ClearCache();
        UseDisplayOrOffscreen();
    }
    ~WindowFixture() override {
        window.Close();
        engine::RenderAssets::ClearCache();
    }

    static void UseDisplayOrOffscreen() {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0); // no sound card needed
    }

    void OpenWindow(bool pace = false) {
        engine::WindowOptions options;
        options.hidden = true;
        options.paceFrames = pace;
        options.frameSize = engine::FrameSize::Logical; // pixels are read at logical coordinates
        options.assetsDir = assets;
        std::string error;
        ASSERT_TRUE(window.Open(options, error)) << error;
    }

    void WriteAsset(const std::string& relative, const std::string& text) {
        std::filesystem::path file = assets / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    /// A PNG of one colour (r, g, b, a bytes) at assets/<path>.png.
    void WriteSolidPng(const std::string& path, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255) {
        std::filesystem::path file = assets / (path + ".png");
        std::filesystem::create_directories(file.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
        ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    /// Presents the list and reads the frame back through a screenshot.
    SDL_Surface* Capture(const engine::DrawList& list) {
        window.Present(list);
        std::filesystem::path shot = root / "shot.png";
        std::string error;
        EXPECT_TRUE(window.SaveScreenshot(shot, error)) << error;
        SDL_Surface* loaded = IMG_Load(shot.string().c_str());
        if (!loaded) return nullptr;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        return rgba;
    }

    /// The pixel at logical screen (x, y), origin bottom-left.
    static SDL_Color PixelAt(SDL_Surface* s, int x, int yUp) {
        int y = s->h - 1 - yUp;
        const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    const TempFolder folder{"window"};
    const std::filesystem::path root = folder.path();
    const std::filesystem::path assets = root / "assets";
    engine::Window window;
};
