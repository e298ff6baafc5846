#pragma once
// The run report's `labels`: the coin and ruby texts of the menu and the store.

#include "engine/util/Json.hpp"

namespace game {

void WriteLabelsReport(engine::JsonValue& report);

} // namespace game
