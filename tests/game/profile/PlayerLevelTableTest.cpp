// The level table: where each level begins, and the level of an experience total.

#include "game/profile/PlayerLevelTable.hpp"

#include <gtest/gtest.h>

namespace {

using game::PlayerLevelTable;

TEST(PlayerLevelTableTest, LevelsBeginWhereTheStepsAddUp) {
    // The first step is 50. From level 2 on, level n takes 25 * n points: 50 for level 2, 75 for
    // level 3, 225 for level 9 and 1225 for level 49, which gives 29425 + 1225 = 30650.
    const int starts[][2] = {{1, 0},    {2, 50},   {3, 100},  {4, 175},    {5, 275},   {6, 400},
                             {7, 550},  {8, 725},  {9, 925},  {10, 1150},  {49, 29425}, {50, 30650}};
    for (const auto& [level, experience] : starts) {
        EXPECT_EQ(PlayerLevelTable::ExperienceForLevel(level), experience) << "level " << level;
    }
}

TEST(PlayerLevelTableTest, TheLevelOfATotalChangesExactlyAtTheThresholds) {
    // A threshold belongs to the level it opens: 49 is level 1 and 50 is level 2. Totals outside
    // the table are held at its ends, so -5 gives 1 and 1000000 gives 50.
    const int cases[][2] = {{0, 1},        {49, 1},       {50, 2},       {99, 2},     {100, 3},
                            {175, 4},      {1000, 9},     {30649, 49},   {30650, 50}, {1000000, 50},
                            {-5, 1}};
    for (const auto& [experience, level] : cases) {
        EXPECT_EQ(PlayerLevelTable::LevelForExperience(experience), level) << experience << " XP";
    }
}

TEST(PlayerLevelTableTest, TheTopLevelHasOneThreshold) {
    game::LevelThresholds nine = PlayerLevelTable::ThresholdsForLevel(9);
    EXPECT_EQ(nine.previous, 925);
    EXPECT_EQ(nine.next, 1150);
    // Both values are equal at the top, so whoever divides by next - previous has to handle a
    // length of 0 first.
    game::LevelThresholds top = PlayerLevelTable::ThresholdsForLevel(50);
    EXPECT_EQ(top.previous, 30650);
    EXPECT_EQ(top.next, 30650);
}

} // namespace
