#pragma once
// The run report's `levelRewards` (the player-level rewards panel) and `login`
// (the seven-day login reward).

#include "engine/util/Json.hpp"

namespace game {

void WriteRewardsReport(engine::JsonValue& report);

} // namespace game
