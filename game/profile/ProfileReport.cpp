/*
 * Writes the profile, cosmetics, decorations and wardrobe parts of the run report from values read
 * through the inventory manager and the wardrobe panel. A part whose source gives no values is
 * written as null rather than left out, so its key is present either way. The three writers set
 * different keys and do not depend on each other's order.
 */
#include "game/profile/ProfileReport.hpp"

#include "game/profile/InventoryManager.hpp"
#include "game/profile/WardrobePanel.hpp"

#include <map>
#include <string>

namespace game {

namespace {

void WriteProfile(engine::JsonValue& j) {
    std::optional<ProfileReportValues> profile = InventoryManager::ReadReportValues();
    if (!profile) {
        j["profile"] = nullptr;
        return;
    }
    j["profile"] = {{"initialized", profile->initialized},
                    {"balancesLoaded", profile->balancesLoaded},
                    {"coins", profile->coins},
                    {"rubies", profile->rubies},
                    {"jumps", profile->jumps},
                    {"xp", profile->xp},
                    {"level", profile->level},
                    {"levelText", engine::JsonOrNull(profile->levelText)}};
}

void WriteOwnedItems(engine::JsonValue& j) {
    std::optional<CosmeticsReportValues> c = InventoryManager::ReadCosmeticsReportValues();
    // Both keys come from this one read, so when it gives nothing both become null.
    if (!c) {
        j["cosmetics"] = nullptr;
        j["decorations"] = nullptr;
        return;
    }
    j["cosmetics"] = {
        {"owned", {{"skins", c->ownedSkins}, {"costumes", c->ownedCostumes}, {"trails", c->ownedTrails}}},
        {"equipped", {{"skin", c->equippedSkin}, {"costume", c->equippedCostume}, {"trail", c->equippedTrail}}}};
    // Decoration id to count, the ids as JSON object keys.
    auto counts = [](const std::map<int, int>& m) {
        // Starting from an explicit object makes an empty map come out as {}. Two copies of
        // decoration 13 become "13": 2.
        engine::JsonValue out = engine::JsonValue::object();
        for (const auto& [id, count] : m) out[std::to_string(id)] = count;
        return out;
    };
    j["decorations"] = {{"owned", counts(c->ownedDecorations)}, {"used", counts(c->usedDecorations)}};
}

void WriteWardrobe(engine::JsonValue& j) {
    std::optional<WardrobeReportValues> w = WardrobePanel::ReadReportValues();
    // Both arms are spelled out as JsonValue so that the conditional has a single type.
    j["wardrobe"] = w ? engine::JsonValue{{"open", w->open}, {"tab", engine::JsonOrNull(w->tab)}}
                      : engine::JsonValue(nullptr);
}

} // namespace

void WriteProfileReport(engine::JsonValue& j) {
    WriteProfile(j);
    WriteOwnedItems(j);
    WriteWardrobe(j);
}

} // namespace game
