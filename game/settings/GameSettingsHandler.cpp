/*
 * Applies the frame pacing on Awake, with vertical sync off so the display's refresh doesn't set
 * the pace instead.
 */
#include "game/settings/GameSettingsHandler.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Application.hpp"

namespace game {

void GameSettingsHandler::Awake() {
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    engine::Application::SetVSyncCount(0);
}

} // namespace game

DAYLILY_COMPONENT(game::GameSettingsHandler) {}
