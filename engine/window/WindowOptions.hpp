#pragma once
// How the window opens.

#include <filesystem>
#include <string>

namespace engine {

/// What each frame is drawn at (WindowOptions::frameSize).
enum class FrameSize {
    /// The window's own size (the logical screen's place in it): the pixels
    /// drawn are the pixels shown, the 1080 x 1920 layout scaled and text
    /// rasterised at the size it shows.
    Window,
    /// The logical 1080 x 1920, then scaled into the window: screenshots are
    /// at the logical size whatever the window.
    Logical,
};

struct WindowOptions {
    std::string title = "Daylily";
    /// Window size in points; the 1080 x 1920 logical screen is scaled into it.
    int width = 540;
    int height = 960;
    bool resizable = true;
    /// Not shown on the desktop (screenshots, tests); everything else is the same.
    bool hidden = false;
    FrameSize frameSize = FrameSize::Window;
    /// Sleep after each Present so frames come at most framesPerSecond a second
    /// (vsync stays off). Off for runs that only render a fixed number of frames.
    bool paceFrames = true;
    int framesPerSecond = 60;
    /// Open the sound device (if there is none, the game plays silently).
    bool audio = true;
    /// Where textures are read (assets/<path>.png); empty: Paths::AssetsDir().
    std::filesystem::path assetsDir;
};

enum class WindowFailure { None, NoDisplay, Other };

} // namespace engine
