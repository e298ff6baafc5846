#include "WindowRunner.hpp"

#include "Progress.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/RenderSystem.hpp"

#include <chrono>
#include <cstdio>

namespace daylily {

bool OpenGameWindow(engine::Window& window, const WindowRun& run) {
    engine::WindowOptions options;
    // A fixed-length run renders as fast as it can; it is not watched.
    options.paceFrames = !run.frames;
    options.hidden = run.screenshot.has_value();
    // A screenshot is of the logical screen, whatever the window's size.
    if (run.screenshot) options.frameSize = engine::FrameSize::Logical;
    std::string error;
    if (!window.Open(options, error)) {
        std::fprintf(stderr, "daylily: %s\n", error.c_str());
        return false;
    }
    return true;
}

int RunInWindow(engine::Engine& engine, engine::Window& window, const WindowRun& run) {
    std::string error;
    auto* render = engine.GetSystem<engine::RenderSystem>();
    auto* audio = engine.GetSystem<engine::AudioSystem>();
    Progress progress("frames", run.frames.value_or(0));
    const auto start = std::chrono::steady_clock::now();
    int drawn = 0;
    for (int frame = 0; !run.frames || frame < *run.frames; ++frame) {
        if (!window.PumpEvents()) break;
        engine.RunFrame();
        window.Present(render->drawList());
        if (audio) window.PlayAudio(audio->Voices());
        if (run.frames) progress.Update(frame + 1);
        ++drawn;
    }
    if (run.frames && drawn > 0) {
        // A fixed-length run is not paced: this is how fast the game and the window go.
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        engine::Log::Info("Drew {0} frames of {1} x {2} pixels in {3:.2f} s: {4:.1f} frames per second", drawn,
                          window.frameWidth(), window.frameHeight(), seconds, seconds > 0 ? drawn / seconds : 0.0);
    }
    if (run.screenshot && !window.SaveScreenshot(*run.screenshot, error)) {
        std::fprintf(stderr, "daylily: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

} // namespace daylily
