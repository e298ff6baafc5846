#pragma once
// The run report's `consent` (the analytics consent screen and whether data is
// collected) and `review` (whether the review prompt was asked for).

#include "engine/util/Json.hpp"

namespace game {

void WriteSettingsReport(engine::JsonValue& report);

} // namespace game
