/*
 * Keeps one live component behind the shared instance reference as scene copies come and go, and
 * registers the board id as a content field.
 */
#include "game/backend/LeaderboardManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/ProcessSingleton.hpp"

namespace game {

std::string LeaderboardManager::TypeName() const { return engine::RegisteredTypeName(*this); }

void LeaderboardManager::Awake() {
    // A copy comes with every reload of the scene.
    if (instance_ && instance_.Get() != this) instance_->OnSceneLoaded();
    engine::ClaimProcessInstance(*this, instance_);
}

void LeaderboardManager::OnDestroy() {
    // A discarded copy may be destroyed too, and must not clear the surviving instance.
    if (instance_.Get() == this) instance_.Reset();
}

} // namespace game

DAYLILY_COMPONENT(game::LeaderboardManager) {
    d.Field("leaderboardId", &game::LeaderboardManager::leaderboardId);
}
