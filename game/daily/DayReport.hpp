#pragma once
// The run report's `day`, as the scene's day tracker and seed manager hold it (null when
// the scene has neither). Its `leaderboardId` and `tomorrowsMap` belong to the boards and
// stand null here until the boards' section fills them (game/boards/BoardsReport).

#include "engine/util/Json.hpp"

namespace game {

void WriteDayReport(engine::JsonValue& report);

} // namespace game
