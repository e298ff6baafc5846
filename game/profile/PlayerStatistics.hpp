#pragma once
// The player's counts as the statistics panel shows them and the missions
// measure them: a copy taken from the profile hub, not a part of it.

#include <cstdint>

namespace game {

struct PlayerStatistics {
    int jumps = 0;
    /// Deaths counted on this device.
    int deaths = 0;
    int alltimeHighScore = 0;
    /// Metres, from the device key "TotalTraveledDistance".
    float distance = 0.0f;
    int longestStreak = 0;
    /// Days finished in a daily top three.
    int daysInTop3 = 0;
    std::int64_t coins = 0;
    /// Owned copies, each with the default item 1.
    int ownedSkins = 0;
    int ownedCostumes = 0;
    int ownedTrails = 0;
};

} // namespace game
