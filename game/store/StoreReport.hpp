#pragma once
// The run report's `store`: the catalogue's buttons and the daily store.

#include "engine/util/Json.hpp"

namespace game {

void WriteStoreReport(engine::JsonValue& report);

} // namespace game
