#pragma once
// The run report's `consumables`: the ad-skippers and warp tickets held.

#include "engine/util/Json.hpp"

namespace game {

void WriteConsumablesReport(engine::JsonValue& report);

} // namespace game
