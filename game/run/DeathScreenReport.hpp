#pragma once
// The run report's `deathScreen`: whether it opened, its score text and its branch.

#include "engine/util/Json.hpp"

namespace game {

void WriteDeathScreenReport(engine::JsonValue& report);

} // namespace game
