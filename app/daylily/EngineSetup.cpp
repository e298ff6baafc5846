/*
 * Builds the engine's systems and hands ownership of each to the engine. Their frame hooks follow
 * the order of these calls, so moving a line changes which results of the same frame a system
 * sees.
 */
#include "EngineSetup.hpp"

#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Engine.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/UISystem.hpp"

#include <memory>

namespace daylily {

void AddEngineSystems(engine::Engine& engine) {
    engine.AddSystem(std::make_unique<engine::InputSystem>());
    engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    engine.AddSystem(std::make_unique<engine::TweenSystem>());
    engine.AddSystem(std::make_unique<engine::UISystem>());
    engine.AddSystem(std::make_unique<engine::AudioSystem>());
    engine.AddSystem(std::make_unique<engine::RenderSystem>());
}

} // namespace daylily
