#pragma once
// The run report's `home`: the room's layout, the decorate mode, what is placed
// where and what is left to place.

#include "engine/util/Json.hpp"

namespace game {

void WriteHomeReport(engine::JsonValue& report);

} // namespace game
