#include "game/backend/InventoryManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <stdexcept>

namespace game {

namespace {

void Show(const engine::Ref<engine::Text>& label, int64_t value) {
    if (engine::Text* text = label.Get()) text->text = std::to_string(value);
}

// What the economy calls report until the economy service is connected.
constexpr const char* kNoEconomy = "the economy service is not connected";

} // namespace

void InventoryManager::UpdateCoinsUI() {
    Show(CoinsUIText, OwnedCoins);
    Show(CoinsInGameUIText, OwnedCoins);
    Show(CoinsInStoreUIText, OwnedCoins);
}

void InventoryManager::UpdateRubiesUI() {
    Show(RubiesUIText, OwnedRubies);
    Show(RubiesInStoreUIText, OwnedRubies);
}

engine::Task<void> InventoryManager::AddRubiesReward(int amount) {
    OwnedRubies += amount;
    UpdateRubiesUI();
    co_await SaveRubiesIntoCloud();
}

engine::Task<void> InventoryManager::SaveRubiesIntoCloud() {
    // No balance can be set without the economy service: report the failure to
    // the waiting operation rather than let it believe the rubies were stored.
    engine::Log::Error("Cannot save the ruby balance {0}: {1}.", OwnedRubies, kNoEconomy);
    throw std::runtime_error(std::string("Ruby balance not saved: ") + kNoEconomy + ".");
    co_return;
}

engine::Task<void> InventoryManager::GiveSkinIfNotOwned(int skinId, std::string skinIdName) {
    if (std::find(OwnedSkins.begin(), OwnedSkins.end(), skinId) != OwnedSkins.end()) {
        engine::Log::Info("Player already owns skin {0}.", skinId);
        co_return;
    }
    // Granting means adding the item `skinIdName` to the economy inventory,
    // which is not reachable yet: the skin stays unowned.
    engine::Log::Error("Error while granting skin {0}: {1} ({2} not added).", skinId, kNoEconomy, skinIdName);
}

} // namespace game

DAYLILY_COMPONENT(game::InventoryManager) {
    using I = game::InventoryManager;
    d.Field("CoinsUIText", &I::CoinsUIText);
    d.Field("CoinsInGameUIText", &I::CoinsInGameUIText);
    d.Field("CoinsInStoreUIText", &I::CoinsInStoreUIText);
    d.Field("RubiesUIText", &I::RubiesUIText);
    d.Field("RubiesInStoreUIText", &I::RubiesInStoreUIText);
}
