#pragma once
// The run report's `profile` (currencies, experience, level), `cosmetics` and
// `decorations` (owned, equipped, used) and `wardrobe` (open, tab).

#include "engine/util/Json.hpp"

namespace game {

void WriteProfileReport(engine::JsonValue& report);

} // namespace game
