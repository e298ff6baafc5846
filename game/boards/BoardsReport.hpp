#pragma once
// The run report's fields of the weekday boards: the day's `leaderboardId` and
// `tomorrowsMap` (in the `day` the day's section wrote, when it wrote one), and
// the player's `board` entry.

#include "engine/util/Json.hpp"

namespace game {

void WriteBoardsReport(engine::JsonValue& report);

} // namespace game
