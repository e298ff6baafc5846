/*
 * Writes the state of the bundles and pending purchases into the run report under "iap", as null
 * when IAPManager has no values to give.
 */
#include "game/store/IAPReport.hpp"

#include "game/store/IAPManager.hpp"

namespace game {

void WriteIAPReport(engine::JsonValue& j) {
    std::optional<IAPReportValues> iap = IAPManager::ReadReportValues();
    if (!iap) {
        j["iap"] = nullptr;
        return;
    }
    // A flag that has not loaded, or a missing button, is reported as null and so stays distinct
    // from false.
    auto bundle = [](const BundleReportValues& b) {
        return engine::JsonValue{{"bought", engine::JsonOrNull(b.bought)}, {"interactable", engine::JsonOrNull(b.interactable)}};
    };
    j["iap"] = {{"bundles",
                 {{"welcome", bundle(iap->welcome)}, {"seasonal", bundle(iap->seasonal)}, {"furniture", bundle(iap->furniture)}}},
                {"pending", iap->pending}};
}

} // namespace game
