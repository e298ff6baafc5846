#pragma once
// The run report's `ads`: the rewarded-coins button's state and text.

#include "engine/util/Json.hpp"

namespace game {

void WriteAdsReport(engine::JsonValue& report);

} // namespace game
