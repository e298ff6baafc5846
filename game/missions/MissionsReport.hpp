#pragma once
// The run report's `missions`: the active missions' progress and the discarded count.

#include "engine/util/Json.hpp"

namespace game {

void WriteMissionsReport(engine::JsonValue& report);

} // namespace game
