#pragma once
// The run report's `iap`: the bundles bought and buyable, and the purchases pending.

#include "engine/util/Json.hpp"

namespace game {

void WriteIAPReport(engine::JsonValue& report);

} // namespace game
