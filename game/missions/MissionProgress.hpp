#pragma once
// How far the profile has come on a mission, by the mission's name. The owned
// lists always hold the entry 1: the starting frog counts as a frog, but the
// "None" costume and trail count as nothing.

#include <optional>
#include <string_view>

namespace game {

struct PlayerStatistics;

/// The mission's current value; none for a name no rule knows.
std::optional<int> MissionProgress(std::string_view missionName, const PlayerStatistics& profile);

} // namespace game
