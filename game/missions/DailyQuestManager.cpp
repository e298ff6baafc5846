/*
 * Switches the quest panel on through a helper that ignores an unset panel, and registers the
 * method as an action. Nothing here switches the panel off again.
 */
#include "game/missions/DailyQuestManager.hpp"

#include "engine/content/ComponentRegistry.hpp"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

} // namespace

void DailyQuestManager::OpenQuestPanel() { SetActive(mainQuestPanel, true); }

} // namespace game

DAYLILY_COMPONENT(game::DailyQuestManager) {
    d.Field("mainQuestPanel", &game::DailyQuestManager::mainQuestPanel);
    d.Action("OpenQuestPanel", &game::DailyQuestManager::OpenQuestPanel);
}
