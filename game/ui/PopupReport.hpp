#pragma once
// The run report's `popup`: whether the message popup shows, and what it says.

#include "engine/util/Json.hpp"

namespace game {

void WritePopupReport(engine::JsonValue& report);

} // namespace game
