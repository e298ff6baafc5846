#pragma once
// The run report's `screens`: whether the store is open, its page and tab, the reward alert.

#include "engine/util/Json.hpp"

namespace game {

void WriteScreensReport(engine::JsonValue& report);

} // namespace game
