#pragma once
// The run report's `deaths` and `distance`: the device's own counters.

#include "engine/util/Json.hpp"

namespace game {

void WriteDeathCounterReport(engine::JsonValue& report);

} // namespace game
