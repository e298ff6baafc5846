/*
 * Writes the held counts of both consumables into the run report, read from the item components in
 * the scene.
 */
#include "game/consumables/ConsumablesReport.hpp"

#include "engine/core/Find.hpp"
#include "game/consumables/PlayTomorrowsMapItem.hpp"
#include "game/consumables/ReplaceAdItem.hpp"

namespace game {

void WriteConsumablesReport(engine::JsonValue& j) {
    const auto* adSkipper = engine::FindObjectOfType<ReplaceAdItem>(true);
    const auto* warp = engine::FindObjectOfType<PlayTomorrowsMapItem>(true);
    // Null means that the scene has no such item component, whereas 0 means that none are held.
    j["consumables"] = {
        {"replaceAd", adSkipper ? engine::JsonValue(adSkipper->AmountOfReplaceAdItemsHeld) : engine::JsonValue(nullptr)},
        {"warpTickets", warp ? engine::JsonValue(warp->HeldWarpItems) : engine::JsonValue(nullptr)}};
}

} // namespace game
