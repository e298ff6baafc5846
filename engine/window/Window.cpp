/*
 * Runs an SDL2 window that draws each frame into an off-screen texture, copies it to the window
 * and feeds input and sound. Open builds things in dependency order (video, window, renderer,
 * frame texture, caches, painter, sound), and Close takes them down so that users go before what
 * they use. Two sizes run side by side: input is mapped in window points by UpdateMapping, while
 * drawing goes by the renderer's output pixels in FitFrame and Present. PumpEvents, Present and
 * SaveScreenshot check isOpen first, so they report or return early on a closed window.
 */
#include "engine/window/Window.hpp"

#include "engine/core/Application.hpp"
#include "engine/ui/UISystem.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/Screen.hpp"
#include "engine/util/Paths.hpp"
#include "engine/window/DrawListPainter.hpp"
#include "engine/window/FontCache.hpp"
#include "engine/window/TextureCache.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine {

namespace {

constexpr const char* kNoDisplay = "No display found: run with --headless, or under xvfb-run.";

// A variable set to an empty text counts as not set.
bool EnvSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

/// SDL falls back to its off-screen driver when there is no display; that
/// counts as a display only when it was asked for.
bool DriverWasAskedFor(const char* driver) {
    // The variable may hold a comma-separated list, hence the substring search: "x11,offscreen"
    // counts as asking for "offscreen".
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    return asked && std::strstr(asked, driver) != nullptr;
}

} // namespace

Window::Window() = default;

// Defined here because the header only forward-declares the two cache types, and unique_ptr needs
// the complete types to delete them.
Window::~Window() { Close(); }

bool Window::Open(const WindowOptions& options, std::string& error) {
    if (isOpen()) {
        error = "the window is already open";
        failure_ = WindowFailure::Other;
        return false;
    }
    options_ = options;
    failure_ = WindowFailure::None;
    // Shared exit for a failure at any later step. Close copes with a half-built window because
    // each handle is tested before it is destroyed, and it leaves failure_ alone, so the reason
    // outlives the clean-up. The message is a string of its own, made before Close makes further
    // SDL calls.
    auto fail = [&](WindowFailure why, std::string message) {
        failure_ = why;
        error = std::move(message);
        Close();
        return false;
    };
    if (options.width <= 0 || options.height <= 0) return fail(WindowFailure::Other, "window size must be positive");

    // The vsync hint is read when a renderer is created, so it has to be set before that. The
    // second hint stops SDL from also reporting mouse input as touches, which would deliver one
    // click twice.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        // Copied before SDL_Quit, which may clear or replace SDL's error text.
        std::string why = SDL_GetError();
        SDL_Quit();
        if (!EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY")) return fail(WindowFailure::NoDisplay, kNoDisplay);
        return fail(WindowFailure::Other, "cannot start the video system: " + why);
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string driverName = driver ? driver : "";
    if ((driverName == "offscreen" || driverName == "dummy") && !DriverWasAskedFor(driverName.c_str())) {
        // Video did start here, on a driver nobody asked for, so it is stopped before failing.
        // Close then finds video no longer initialised and does not release it a second time.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(WindowFailure::NoDisplay, kNoDisplay);
    }

    // With high DPI allowed, the output may have more pixels than the window has points, so the
    // two sizes must not be mixed.
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) return fail(WindowFailure::Other, std::string("cannot open a window: ") + SDL_GetError());
    // Target-texture support is required because every frame is drawn into frameTexture_. The
    // software renderer is the fallback when no accelerated one can be made.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) return fail(WindowFailure::Other, std::string("cannot create a renderer: ") + SDL_GetError());
    if (!FitFrame())
        return fail(WindowFailure::Other, std::string("cannot create the frame texture: ") + SDL_GetError());

    // IMG_Init returns a mask of the formats that are ready, so the PNG bit itself is tested.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        return fail(WindowFailure::Other, std::string("cannot start SDL_image: ") + IMG_GetError());

    std::filesystem::path assets = options.assetsDir.empty() ? Paths::AssetsDir() : options.assetsDir;
    textures_ = std::make_unique<TextureCache>(renderer_, assets);
    fonts_ = std::make_unique<FontCache>(renderer_);
    painter_ = std::make_unique<DrawListPainter>(renderer_, *textures_, *fonts_);

    // Sound is a nicety: without a device the game goes on silently.
    if (options.audio) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
            // Remembered so that Close releases the audio subsystem only if this window started
            // it.
            audioSubsystem_ = true;
            mixer_.Open();
        } else {
            Log::Info("No sound device ({0}); playing silently.", std::string(SDL_GetError()));
        }
    }
    // Sets the first mapping, so input is placed correctly even if no resize event ever arrives.
    UpdateMapping();
    nextFrame_ = SDL_GetPerformanceCounter();
    return true;
}

// The order matters: the painter was built on both caches, the caches and frame texture on the
// renderer, and the renderer on the window. Handles are set back to null, so a second call, such
// as the destructor's after an explicit Close, skips them.
void Window::Close() {
    mixer_.Close();
    painter_.reset();
    fonts_.reset();
    textures_.reset();
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    frameTexture_ = nullptr;
    frame_ = {};
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    IMG_Quit();
    if (audioSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioSubsystem_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // Shuts SDL down completely only when no subsystem is still in use elsewhere in the process.
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

void Window::UpdateMapping() {
    int w = 0, h = 0;
    // Window points rather than pixels, since SDL reports mouse positions in points.
    SDL_GetWindowSize(window_, &w, &h);
    mapping_ = ScreenMapping(w, h);
    input_.SetMapping(mapping_);
}

// A quit or close request only changes the result: the rest of the queue is still handled, and the
// window stays open until Close is called.
bool Window::PumpEvents() {
    if (!isOpen()) return false;
    bool running = true;
    UISystem* ui = UISystem::Find();
    // Typed text is collected only while an input field has the focus.
    bool wantsText = ui && ui->WantsTextInput();
    // Compared with SDL's own state, so text input is started or stopped only when the need
    // changes.
    if (wantsText != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (wantsText) SDL_StartTextInput();
        else SDL_StopTextInput();
    }
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
            running = false;
        } else if (e.type == SDL_WINDOWEVENT) {
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                UpdateMapping();
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                input_.LoseFocus();
            else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                running = false;
        } else {
            input_.Handle(e);
        }
    }
    return running;
}

// Called by Open and again by each Present, so the texture is replaced lazily at the next frame
// instead of on resize events. In Window mode a 540 x 960 pixel output gives a scale of 960 / 1920
// = 0.5. In Logical mode, or if the output size cannot be read, the default PaintTarget is used.
bool Window::FitFrame() {
    PaintTarget want;
    int ow = 0, oh = 0;
    if (options_.frameSize == FrameSize::Window && SDL_GetRendererOutputSize(renderer_, &ow, &oh) == 0)
        want = PaintTarget::Scaled(ScreenMapping(ow, oh).scale());
    if (frameTexture_ && want.width == frame_.width && want.height == frame_.height) {
        // The scale is refreshed even when the texture is kept, as slightly different scales can
        // come out at the same whole-pixel size.
        frame_ = want;
        return true;
    }
    if (frameTexture_) SDL_DestroyTexture(frameTexture_);
    frameTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, want.width,
                                      want.height);
    if (!frameTexture_) {
        frame_ = {};
        return false;
    }
    SDL_SetTextureScaleMode(frameTexture_, SDL_ScaleModeLinear);
    frame_ = want;
    return true;
}

void Window::Present(const DrawList& list) {
    if (!isOpen()) return;
    // A window of another size since the last frame draws at its new size.
    if (!FitFrame()) {
        Log::Error("Cannot make the frame texture: {0}", std::string(SDL_GetError()));
        return;
    }
    // Painting goes to the texture, which keeps the finished frame available to SaveScreenshot
    // after it has been shown.
    SDL_SetRenderTarget(renderer_, frameTexture_);
    painter_->Paint(list, frame_);
    fonts_->EndFrame();

    SDL_SetRenderTarget(renderer_, nullptr);
    // A clip rectangle still in force would cut the copy below.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Blackens the whole window, including the bars left beside the frame when the window has
    // another aspect ratio.
    SDL_RenderClear(renderer_);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    DrawRect v = ScreenMapping(ow, oh).Viewport();
    SDL_FRect dest{v.x, v.y, v.width, v.height};
    if (options_.frameSize == FrameSize::Window) {
        // Pixel for pixel where the logical screen sits.
        dest = {std::round(v.x), std::round(v.y), static_cast<float>(frame_.width),
                static_cast<float>(frame_.height)};
    }
    SDL_RenderCopyF(renderer_, frameTexture_, nullptr, &dest);
    SDL_RenderPresent(renderer_);
    // Applied only on a change. Any positive count switches vsync on, so 1 and 2 have the same
    // effect here.
    if (Application::vSyncCount() != vSync_) {
        vSync_ = Application::vSyncCount();
        SDL_RenderSetVSync(renderer_, vSync_ > 0 ? 1 : 0);
    }
    if (options_.paceFrames) Pace();
}

// Holds frames to a schedule of evenly spaced deadlines. Each deadline is the previous one plus a
// frame, not now plus a frame, so a small overshoot shortens the next wait instead of adding up.
void Window::Pace() {
    uint64_t frequency = SDL_GetPerformanceFrequency();
    // The application's target frame rate, when one is set, else the window's own.
    int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : options_.framesPerSecond;
    // Falls back to 60 when neither rate is positive, which also avoids dividing by zero. At
    // 1,000,000 ticks a second, 60 frames give 16,666 ticks each.
    uint64_t frame = frequency / static_cast<uint64_t>(fps > 0 ? fps : 60);
    nextFrame_ += frame;
    uint64_t now = SDL_GetPerformanceCounter();
    if (now >= nextFrame_) {
        // Behind (a slow frame): start counting again from now rather than rushing to catch up.
        if (now - nextFrame_ > frame) nextFrame_ = now;
        return;
    }
    // Rounded down to whole milliseconds: with 5.7 ms left it sleeps 5 and the loop below spins
    // through the rest, which SDL_Delay is too coarse to hit.
    uint64_t waitMs = (nextFrame_ - now) * 1000 / frequency;
    if (waitMs > 0) SDL_Delay(static_cast<Uint32>(waitMs));
    while (SDL_GetPerformanceCounter() < nextFrame_) {
    }
}

void Window::PlayAudio(const std::vector<AudioVoice>& voices) { mixer_.Sync(voices); }

bool Window::SaveScreenshot(const std::filesystem::path& file, std::string& error) {
    if (!isOpen()) {
        error = "no window is open";
        return false;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, frame_.width, frame_.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = std::string("cannot make the screenshot image: ") + SDL_GetError();
        return false;
    }
    // SDL_RenderReadPixels reads the current target, so the frame texture is selected for the read
    // and the window restored afterwards, also when the read fails.
    SDL_SetRenderTarget(renderer_, frameTexture_);
    int read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
    SDL_SetRenderTarget(renderer_, nullptr);
    if (read != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        SDL_FreeSurface(shot);
        return false;
    }
    // The frame is opaque: make the file so too, whatever blending left in alpha.
    auto* pixels = static_cast<Uint8*>(shot->pixels);
    // Rows are stepped by pitch, which may exceed width * 4. RGBA32 stores alpha as the fourth
    // byte on any byte order: with a pitch of 2160, pixel (2, 1) has its alpha at 2160 + 8 + 3 =
    // 2171.
    for (int y = 0; y < shot->h; ++y)
        for (int x = 0; x < shot->w; ++x) pixels[y * shot->pitch + x * 4 + 3] = 255;
    bool ok = IMG_SavePNG(shot, file.string().c_str()) == 0;
    if (!ok) error = "cannot write " + file.string() + ": " + IMG_GetError();
    SDL_FreeSurface(shot);
    return ok;
}

std::string Window::Describe() const {
    if (!isOpen()) return "closed";
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    const char* driver = SDL_GetCurrentVideoDriver();
    return std::string(driver ? driver : "?") + " / " + (info.name ? info.name : "?");
}

} // namespace engine
