/*
 * Copies the store's screen state from StoreManager into the run report under "screens"; with no
 * values to read, the key is still written, as null.
 */
#include "game/store/ScreensReport.hpp"

#include "game/store/StoreManager.hpp"

namespace game {

void WriteScreensReport(engine::JsonValue& j) {
    std::optional<ScreensReportValues> screens = StoreManager::ReadReportValues();
    j["screens"] = screens ? engine::JsonValue{{"storeOpen", screens->storeOpen},
                                               {"page", screens->page},
                                               {"tab", screens->tab},
                                               {"rewardAlert", screens->rewardAlert}}
                           : engine::JsonValue(nullptr);
}

} // namespace game
