/*
 * Writes the mission state into the run report as JSON, with progress for each active mission and
 * the names of the discarded ones.
 */
#include "game/missions/MissionsReport.hpp"

#include "game/missions/MissionManager.hpp"

namespace game {

void WriteMissionsReport(engine::JsonValue& j) {
    std::optional<MissionsReportValues> missions = MissionManager::ReadReportValues();
    // Null marks values that could not be read, as distinct from two empty lists.
    if (!missions) {
        j["missions"] = nullptr;
        return;
    }
    engine::JsonValue active = engine::JsonValue::array();
    for (const MissionReportRow& row : missions->active)
        active.push_back({{"name", row.name}, {"value", row.value}, {"target", row.target}, {"collectable", row.collectable}});
    j["missions"] = {{"active", std::move(active)}, {"discarded", missions->discarded}};
}

} // namespace game
