/*
 * Writes the coin button's state under "ads": null when the scene has no such button, otherwise an
 * object whose two values can each be null.
 */
#include "game/ads/AdsReport.hpp"

#include "game/ads/RewardedAdsButtonForCoins.hpp"

namespace game {

void WriteAdsReport(engine::JsonValue& j) {
    std::optional<CoinAdReportValues> coins = RewardedAdsButtonForCoins::ReadReportValues();
    if (!coins) {
        j["ads"] = {{"coinButton", nullptr}};
        return;
    }
    j["ads"] = {{"coinButton",
                 {{"interactable", engine::JsonOrNull(coins->interactable)}, {"text", engine::JsonOrNull(coins->text)}}}};
}

} // namespace game
