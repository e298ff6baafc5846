#pragma once
// The run report's `score`, `coins` and `runStarted`, as the run holds them.

#include "engine/util/Json.hpp"

namespace game {

void WriteRunScoreReport(engine::JsonValue& report);

} // namespace game
