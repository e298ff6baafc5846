#pragma once
// The run report's `seed` (null until the spawner has one) and `segments`: the
// segments placed since the chain last started, in order, each with where it ends.

#include "engine/util/Json.hpp"

namespace game {

void WriteLevelReport(engine::JsonValue& report);

} // namespace game
