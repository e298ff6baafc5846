#include "game/settings/SettingsPanelOpener.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/TweenSystem.hpp"

namespace game {

void SettingsPanelOpener::Awake() {
    if (settingsPanel) homePosition_ = settingsPanel->transform().localPosition();
}

void SettingsPanelOpener::OpenSettings() {
    engine::GameObject* panel = settingsPanel.Get();
    if (!panel) return;
    if (engine::Engine::Instance().GetSystem<engine::TweenSystem>()) engine::Tweens::KillAll(*panel);
    panel->transform().SetLocalPosition(homePosition_);
    // Reopened while still sliding out: switched off and on again, so the
    // panel's enable (which shows its exit button) runs as for a fresh open.
    if (panel->activeSelf()) panel->SetActive(false);
    panel->SetActive(true);
}

} // namespace game

DAYLILY_COMPONENT(game::SettingsPanelOpener) {
    d.Field("settingsPanel", &game::SettingsPanelOpener::settingsPanel);
    d.Action("OpenSettings", &game::SettingsPanelOpener::OpenSettings);
}
