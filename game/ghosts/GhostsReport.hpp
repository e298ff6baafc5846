#pragma once
// The run report's `recorder` (the samples the frog's recorder holds), `ghostUpload`
// (the last ghost record sent) and `ghosts` (the ghosts racing, as they play).

#include "engine/util/Json.hpp"

namespace game {

void WriteGhostsReport(engine::JsonValue& report);

} // namespace game
