#pragma once
// The run report's `rewards`: the rank rewards claimed and the notice shown for them.

#include "engine/util/Json.hpp"

namespace game {

void WriteRankRewardsReport(engine::JsonValue& report);

} // namespace game
