#pragma once
// The run report's `name`: the display name the service holds for the signed-in
// player, and whether the name window is open.

#include "engine/util/Json.hpp"

namespace game {

void WriteDisplayNameReport(engine::JsonValue& report);

} // namespace game
