/*
 * Copies the values MetaManager collects into the report's JSON, with null for the whole home when
 * there is no MetaManager.
 */
#include "game/home/HomeReport.hpp"

#include "game/home/MetaManager.hpp"

#include <string>

namespace game {

void WriteHomeReport(engine::JsonValue& j) {
    std::optional<HomeReportValues> home = MetaManager::ReadReportValues();
    if (!home) {
        j["home"] = nullptr;
        return;
    }
    engine::JsonValue placed = engine::JsonValue::array();
    for (const PlacedDecorationReport& p : home->placed)
        placed.push_back({{"item", p.item}, {"x", p.x}, {"y", p.y}, {"flip", p.flip}, {"child", p.child}});
    // Stays null when no stock was found, which differs from an empty object, where nothing is
    // owned. JSON keys are text, so id 3 becomes "3".
    engine::JsonValue available = nullptr;
    if (home->available) {
        available = engine::JsonValue::object();
        for (const auto& [id, count] : *home->available) available[std::to_string(id)] = count;
    }
    j["home"] = {{"open", home->open},
                 {"layout", home->layout},
                 {"decorate", home->decorate},
                 {"placed", std::move(placed)},
                 {"available", std::move(available)}};
}

} // namespace game
