// The balance texts of the profile hub as a player reads them, for the run report.

#include "game/profile/InventoryManager.hpp"

#include "engine/core/Find.hpp"

namespace game {

namespace {

std::optional<std::string> Shown(const engine::Ref<engine::Text>& label) {
    const engine::Text* text = label.Get();
    if (!text || !text->gameObject()->activeInHierarchy()) return std::nullopt;
    return text->text;
}

} // namespace

std::optional<LabelsReportValues> InventoryManager::ReadLabelsReportValues() {
    const InventoryManager* hub = engine::FindObjectOfType<InventoryManager>(true);
    if (!hub) return std::nullopt;
    LabelsReportValues values;
    values.menuCoins = Shown(hub->CoinsUIText);
    values.menuRubies = Shown(hub->RubiesUIText);
    values.storeCoins = Shown(hub->CoinsInStoreUIText);
    values.storeRubies = Shown(hub->RubiesInStoreUIText);
    return values;
}

} // namespace game
