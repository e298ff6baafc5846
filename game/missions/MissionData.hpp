#pragma once
// One mission of the library and the library itself: asset records made by
// designers ("missions/Jump1000Times", "missions/MissionLibrary"). A mission's
// name is its identity everywhere: the saved lists, its discard key and the
// progress rule that measures it.

#include <memory>
#include <string>
#include <vector>

namespace game {

struct MissionData {
    std::string missionName;
    /// For designers only.
    std::string description;
    int targetValue = 1;
    /// Coins granted on collect.
    int reward = 0;
};

struct MissionLibrary {
    std::vector<std::shared_ptr<const MissionData>> missions;
};

} // namespace game
