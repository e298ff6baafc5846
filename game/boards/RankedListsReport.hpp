#pragma once
// The run report's `lists`: the ranked lists of the menu and the death screen
// as shown, row by row, with their rank panels; and `menuScroll`, where the
// menu's list is scrolled to.

#include "engine/util/Json.hpp"

namespace game {

void WriteRankedListsReport(engine::JsonValue& report);

} // namespace game
