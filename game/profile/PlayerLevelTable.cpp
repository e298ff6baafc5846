/*
 * Works out level starts from the step formula and finds a level by walking up those same starts,
 * so both directions agree.
 */
#include "game/profile/PlayerLevelTable.hpp"

#include <algorithm>

namespace game {

int PlayerLevelTable::ExperienceForLevel(int level) {
    level = std::clamp(level, 1, MaxLevel);
    int experience = 0;
    // Level 4 begins at 50 + 50 + 75 = 175.
    for (int from = 1; from < level; ++from) experience += from == 1 ? 50 : 50 + 25 * (from - 2);
    return experience;
}

// A start that is met exactly counts as reached: 100 gives level 3, 99 level 2.
int PlayerLevelTable::LevelForExperience(int experience) {
    int level = 1;
    while (level < MaxLevel && ExperienceForLevel(level + 1) <= experience) ++level;
    return level;
}

LevelThresholds PlayerLevelTable::ThresholdsForLevel(int level) {
    level = std::clamp(level, 1, MaxLevel);
    int previous = ExperienceForLevel(level);
    int next = level < MaxLevel ? ExperienceForLevel(level + 1) : previous;
    return {previous, next};
}

} // namespace game
