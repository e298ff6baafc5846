/*
 * Keeps one manager in instance_ and switches its overlay object on and off. Awake claims the slot
 * and OnDestroy gives it up. The show and hide methods work on this component's own references and
 * are also registered as actions, so scene content can call them by name.
 */
#include "game/ui/LoadingScreenManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/ProcessSingleton.hpp"
#include "engine/core/Log.hpp"

namespace game {

void LoadingScreenManager::Awake() {
    if (!engine::ClaimProcessInstance(*this, instance_)) return;
}

void LoadingScreenManager::OnDestroy() {
    // A surplus copy is destroyed too, and it must not clear the slot that the first manager
    // holds.
    if (instance_.Get() == this) instance_.Reset();
}

void LoadingScreenManager::ShowLoadingScreen() {
    if (!loadingScreen) {
        engine::Log::Warning("LoadingScreenManager has no loading screen assigned.");
        return;
    }
    loadingScreen->SetActive(true);
}

void LoadingScreenManager::HideLoadingScreen() {
    // The two references are checked separately, so the transition still plays when no overlay is
    // assigned.
    if (loadingScreen) loadingScreen->SetActive(false);
    else engine::Log::Warning("LoadingScreenManager has no loading screen assigned.");
    if (lilypadTransition) lilypadTransition->Play("Lilypad_Disappear");
    else engine::Log::Warning("LoadingScreenManager has no lily-pad transition assigned.");
}

} // namespace game

DAYLILY_COMPONENT(game::LoadingScreenManager) {
    d.Field("loadingScreen", &game::LoadingScreenManager::loadingScreen);
    d.Field("lilypadTransition", &game::LoadingScreenManager::lilypadTransition);
    d.Action("ShowLoadingScreen", &game::LoadingScreenManager::ShowLoadingScreen);
    d.Action("HideLoadingScreen", &game::LoadingScreenManager::HideLoadingScreen);
}
