/*
 * Writes the wallet's four balance texts into the report under "labels", grouped by screen.
 */
#include "game/profile/LabelsReport.hpp"

#include "game/profile/Wallet.hpp"

namespace game {

void WriteLabelsReport(engine::JsonValue& j) {
    std::optional<LabelsReportValues> l = Wallet::ReadLabelsReportValues();
    // With no values at all "labels" itself is null; otherwise both groups are present and a text
    // that is missing is null in its place.
    j["labels"] = l ? engine::JsonValue{{"menu", {{"coins", engine::JsonOrNull(l->menuCoins)},
                                                  {"rubies", engine::JsonOrNull(l->menuRubies)}}},
                                        {"store", {{"coins", engine::JsonOrNull(l->storeCoins)},
                                                   {"rubies", engine::JsonOrNull(l->storeRubies)}}}}
                    : engine::JsonValue(nullptr);
}

} // namespace game
