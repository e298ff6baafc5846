#pragma once
// The run report's `frog`: where this run's frog stands (null without one), and
// `jumps`: how many times it was launched.

#include "engine/util/Json.hpp"

namespace game {

void WritePlayerReport(engine::JsonValue& report);

} // namespace game
