#include "WindowRunner.hpp"

#include "Progress.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/render/RenderSystem.hpp"

#include <cstdio>

namespace daylily {

bool OpenGameWindow(engine::Window& window, const WindowRun& run) {
    engine::WindowOptions options;
    // A fixed-length run renders as fast as it can; it is not watched.
    options.paceFrames = !run.frames;
    options.hidden = run.screenshot.has_value();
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
    for (int frame = 0; !run.frames || frame < *run.frames; ++frame) {
        if (!window.PumpEvents()) break;
        engine.RunFrame();
        window.Present(render->drawList());
        if (audio) window.PlayAudio(audio->Voices());
        if (run.frames) progress.Update(frame + 1);
    }
    if (run.screenshot && !window.SaveScreenshot(*run.screenshot, error)) {
        std::fprintf(stderr, "daylily: %s\n", error.c_str());
        return 2;
    }
    return 0;
}

} // namespace daylily
