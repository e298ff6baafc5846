#pragma once
// The player levels 1 to 50 and the experience at which each begins. Level 1
// begins at 0; the step from level L to L + 1 is 50 for L = 1 and
// 50 + 25 * (L - 2) from level 2 on, so level 50 begins at 30650.

namespace game {

/// The experience range of one level: where it begins and where the next one
/// begins (both the start of level 50 at the top level).
struct LevelThresholds {
    int previous = 0;
    int next = 0;
};

class PlayerLevelTable {
public:
    static constexpr int MaxLevel = 50;

    /// The experience at which `level` begins; levels outside 1..50 are clamped.
    static int ExperienceForLevel(int level);
    /// The highest level whose start is at most `experience` (1 for anything below 50).
    static int LevelForExperience(int experience);
    /// The range of `level` (clamped to 1..50).
    static LevelThresholds ThresholdsForLevel(int level);
};

} // namespace game
