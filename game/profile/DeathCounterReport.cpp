/*
 * Copies the device counters into the run report, writing the distance as null when none is
 * stored, so both fields are present either way.
 */
#include "game/profile/DeathCounterReport.hpp"

#include "game/profile/DeathCounter.hpp"

namespace game {

void WriteDeathCounterReport(engine::JsonValue& j) {
    DeviceCounterValues counters = DeathCounter::ReadReportValues();
    j["deaths"] = counters.deaths;
    j["distance"] = counters.distance ? engine::JsonValue(engine::ShortestFloatAsDouble(*counters.distance))
                                      : engine::JsonValue(nullptr);
}

} // namespace game
