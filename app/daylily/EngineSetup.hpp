#pragma once
// Plugs the engine's systems into a new engine, in the order their frame
// hooks must run: input first (the UI reads it), physics, tweens, UI, audio,
// and the renderer, which builds the frame's draw list.

namespace engine {
class Engine;
}

namespace daylily {

void AddEngineSystems(engine::Engine& engine);

} // namespace daylily
