/*
 * Turns the values read from the store catalogue into the run report's JSON, copying them without
 * changing any.
 */
#include "game/store/StoreReport.hpp"

#include "game/store/StoreCatalogManager.hpp"

namespace game {

void WriteStoreReport(engine::JsonValue& j) {
    std::optional<StoreReportValues> store = StoreCatalogManager::ReadReportValues();
    if (!store) {
        // An explicit null keeps the key present, so a reader can tell "no store in this scene"
        // from a store with an empty catalogue.
        j["store"] = nullptr;
        return;
    }
    engine::JsonValue catalog = engine::JsonValue::array();
    for (const StoreButtonReportValues& b : store->catalog)
        catalog.push_back({{"itemId", b.itemId},
                           {"price", b.price},
                           {"currency", b.currency},
                           {"text", b.text},
                           {"interactable", b.interactable}});
    j["store"] = {{"catalog", std::move(catalog)},
                  {"daily", {{"items", store->dailyItems}, {"timer", engine::JsonOrNull(store->timer)}}}};
}

} // namespace game
