/*
 * Loads scripted input into an engine's input system, and steps the engine a given number of
 * frames in a plain loop. A script has to be handed over before Run, which returns only when its
 * frames are done.
 */
#include "HeadlessRunner.hpp"

#include "Progress.hpp"

#include "engine/input/InputScript.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/RenderSystem.hpp"

namespace daylily {

bool PlayScriptedInput(engine::Engine& engine, const std::string& path, std::string& error) {
    auto script = engine::InputScript::Load(path, error);
    if (!script) return false;
    engine::InputSystem* input = engine.GetSystem<engine::InputSystem>();
    if (!input) {
        error = "this engine has no input system";
        return false;
    }
    input->Play(*script);
    return true;
}

void HeadlessRunner::Run(int frames) {
    // Nothing paints a headless run: the draw list is built only when asked for.
    if (auto* render = engine_.GetSystem<engine::RenderSystem>()) render->SetBuildEveryFrame(false);
    Progress progress("frames", frames);
    for (int i = 0; i < frames; ++i) {
        engine_.RunFrame();
        // i counts from zero, so i + 1 is the number of frames finished and the last update shows
        // 100%.
        progress.Update(i + 1);
    }
}

} // namespace daylily
