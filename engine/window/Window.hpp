#pragma once
// The SDL2 front-end: a window that shows the engine's DrawList on a portrait
// 1080 x 1920 logical screen scaled to the window (aspect kept), feeds mouse
// and touch input to engine/input, plays the AudioSystem's voices, and writes
// screenshots. One open window at a time. The app's loop:
//
//     engine::Window window;
//     std::string error;
//     if (!window.Open(options, error)) { print error; exit 2; }
//     while (window.PumpEvents()) {              // false once the window is closed
//         engine.RunFrame();
//         window.Present(renderSystem->drawList());
//         window.PlayAudio(audioSystem->Voices());
//     }
//
// Frames are drawn into a texture, then copied to the window: by default one
// of the size the logical screen has in the window, so the pixels drawn
// follow the window (a 540 x 960 window draws a quarter of the pixels of the
// logical screen), and with FrameSize::Logical one of 1080 x 1920, scaled
// into the window, so screenshots are at the logical resolution. A
// screenshot is the frame as drawn. Vsync is off; Present paces to 60 frames
// per second unless told not to.
// With no display (no X or Wayland server, and SDL_VIDEODRIVER not asking for
// "offscreen"), Open fails with failure() == NoDisplay and the error
// "No display found: run with --headless, or under xvfb-run."

#include "engine/audio/AudioVoice.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/window/DrawListPainter.hpp"
#include "engine/window/InputBridge.hpp"
#include "engine/window/ScreenMapping.hpp"
#include "engine/window/SoundMixer.hpp"
#include "engine/window/WindowOptions.hpp"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class TextureCache;
class FontCache;
class DrawListPainter;

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window; false with `error` set (and failure() telling why) when it cannot.
    bool Open(const WindowOptions& options, std::string& error);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    WindowFailure failure() const { return failure_; }

    /// Handles pending window events, feeding pointer input; false once the user closed the window.
    bool PumpEvents();
    /// Draws a frame and shows it (then waits for the frame's time when pacing).
    void Present(const DrawList& list);
    /// Plays the voices the engine's AudioSystem reports after a frame.
    void PlayAudio(const std::vector<AudioVoice>& voices);
    /// Writes the last presented frame, at the size it was drawn, as a PNG,
    /// into a folder that exists.
    bool SaveScreenshot(const std::filesystem::path& file, std::string& error);
    /// The size each frame is drawn at now (pixels), and frame pixels per logical pixel.
    int frameWidth() const { return frame_.width; }
    int frameHeight() const { return frame_.height; }
    float frameScale() const { return frame_.scale; }

    /// Where the logical screen is in the window (window points).
    const ScreenMapping& mapping() const { return mapping_; }
    bool audioOpen() const { return mixer_.isOpen(); }
    /// Sounds the mixer is playing now.
    int soundsPlaying() const { return mixer_.playingCount(); }
    /// The SDL video driver and renderer in use ("x11 / opengl").
    std::string Describe() const;

private:
    void UpdateMapping();
    void Pace();
    /// Makes the frame texture the size frames are to be drawn at now; false
    /// when it cannot be made.
    bool FitFrame();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frameTexture_ = nullptr;
    PaintTarget frame_; // the frame texture's size and scale
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<FontCache> fonts_;
    std::unique_ptr<DrawListPainter> painter_;
    SoundMixer mixer_;
    InputBridge input_;
    ScreenMapping mapping_;
    WindowOptions options_;
    WindowFailure failure_ = WindowFailure::None;
    bool audioSubsystem_ = false;
    uint64_t nextFrame_ = 0;
    int vSync_ = 0; // vertical sync as last applied (opened with it off)
};

} // namespace engine
