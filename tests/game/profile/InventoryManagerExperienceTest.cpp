// Experience on the menu bar and the death screen's count-up, one point per step.

#include "support/EngineFixture.hpp"

#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/profile/InventoryManager.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the experience code directly, without a backend: each test hands in totals and reads the
// bars and texts that result.
class InventoryManagerExperienceTest : public EngineFixture {
protected:
    InventoryManagerExperienceTest() {
        // No sign-in gate in this scene: the profile never loads, the bars are driven by hand.
        hub = engine::GameObject::Create("InventoryManager")->AddComponent<game::InventoryManager>();
        // The menu bar runs from 10 to 20 so that a value which ignores the bar's own minimum or
        // width shows up. The death screen's bar runs from 0 to 1, so its value is the plain
        // fraction of the level.
        hub->GetLevelDisplay().LevelProgressBar = Bar("MenuBar", 10.0f, 20.0f);
        hub->GetLevelDisplay().LevelProgressBarDeathScreen = Bar("DeathBar", 0.0f, 1.0f);
        hub->GetLevelDisplay().PlayerLevelUIDeathScreenText = engine::GameObject::Create("DeathLevel")->AddComponent<engine::Text>();
        hub->GetLevelDisplay().XPTextDeathScreen = engine::GameObject::Create("DeathXP")->AddComponent<engine::Text>();
        Frames(1);
    }
    static engine::Slider* Bar(const std::string& name, float min, float max) {
        auto* bar = engine::GameObject::Create(name)->AddComponent<engine::Slider>();
        bar->minValue = min;
        bar->maxValue = max;
        return bar;
    }

    /// Runs the count-up (a point per step, each step at least a frame); the
    /// texts it showed, level and experience, each change once, in order.
    std::vector<std::string> CountUp(int total, int session) {
        // The level and thresholds of the starting total are set before the count-up is started
        // from that same total.
        hub->GetPlayerExperience().UpdatePlayerLevelAndProgress(total);
        hub->GetPlayerExperience().UpdateLevelProgressBarDeathScreen(total, session);
        std::vector<std::string> shown;
        std::string level, experience;
        // The assignment inside push_back also stores the text as the last one seen, so a text
        // that stands for several frames is listed once. The level is looked at first, so when
        // both change in one frame the rank comes before the points.
        auto note = [&] {
            if (hub->GetLevelDisplay().PlayerLevelUIDeathScreenText->text != level) shown.push_back(level = hub->GetLevelDisplay().PlayerLevelUIDeathScreenText->text);
            if (hub->GetLevelDisplay().XPTextDeathScreen->text != experience) shown.push_back(experience = hub->GetLevelDisplay().XPTextDeathScreen->text);
        };
        // Catches what the call has already put on screen before a frame has run.
        note();
        // Steps can take more than one frame, so each point gets three, with ten to spare: a run
        // of 20 points has 70 frames. A run of 0 still gets ten.
        for (int i = 0; i < 3 * session + 10; ++i) {
            Frames(1);
            note();
        }
        return shown;
    }

    game::InventoryManager* hub = nullptr;
};

TEST_F(InventoryManagerExperienceTest, TheMenuBarFillsAcrossTheLevelsRange) {
    // The value is minimum + width * (points into the level / length of the level). For 25 of the
    // first level's 50 points that is 10 + 10 * 25 / 50 = 15. At exactly 50 the next level begins
    // and the bar is empty again. From 30650 on there is no next threshold, so the length is 0 and
    // the bar is simply full.
    const std::pair<int, float> cases[] = {{0, 10.0f}, {25, 15.0f}, {49, 19.8f}, {50, 10.0f}, {1000, 10.0f + 10.0f * 75 / 225},
                                           {30649, 10.0f + 10.0f * 1224 / 1225}, {30650, 20.0f}, {90000, 20.0f}};
    for (const auto& [experience, value] : cases) {
        hub->GetPlayerExperience().UpdatePlayerLevelAndProgress(experience);
        EXPECT_NEAR(hub->GetLevelDisplay().LevelProgressBar->value(), value, 1e-4) << experience << " XP";
    }
    // These values are left by the last case, 90000, which lies beyond the table and still stays
    // at level 50.
    EXPECT_EQ(hub->GetPlayerExperience().PlayerLevel(), 50);
    EXPECT_EQ(hub->GetPlayerExperience().NextLevelThreshold(), 30650);
    EXPECT_TRUE(log.Contains("SCORE 30650, Level: 50, Thresholds: 30650 - 30650"));
}

TEST_F(InventoryManagerExperienceTest, ARunThatCrossesALevelCountsIntoTheNextOne) {
    // 40 + 20 = 60 points: ten fill the first level up to 50, and ten go into the second, which
    // runs from 50 to 100.
    std::vector<std::string> shown = CountUp(40, 20);
    std::vector<std::string> expected = {"Rank: 1"};
    // The texts count from the start of the level, not the total. "50 / 50 XP" is shown before the
    // rank changes, and the new level starts at 1 with no "0 / 50 XP" in between.
    for (int xp = 41; xp <= 50; ++xp) expected.push_back(std::to_string(xp) + " / 50 XP");
    expected.push_back("Rank: 2");
    for (int xp = 1; xp <= 10; ++xp) expected.push_back(std::to_string(xp) + " / 50 XP");
    EXPECT_EQ(shown, expected);
    EXPECT_FLOAT_EQ(hub->GetLevelDisplay().LevelProgressBarDeathScreen->value(), 0.2f);
    // The level moves with the count-up, but the collected total does not, so the run's points
    // have to be booked elsewhere.
    EXPECT_EQ(hub->GetPlayerExperience().PlayerLevel(), 2);
    EXPECT_EQ(hub->GetPlayerExperience().TotalCollectedScore(), 0) << "the count-up does not change the experience";
}

TEST_F(InventoryManagerExperienceTest, ARunWithoutScoreShowsTheLevelAsItIs) {
    // Level 9 runs from 925 to 1150, so a total of 1000 is 75 points into a length of 225.
    CountUp(1000, 0);
    EXPECT_EQ(hub->GetLevelDisplay().XPTextDeathScreen->text, "75 / 225 XP");
    EXPECT_EQ(hub->GetLevelDisplay().PlayerLevelUIDeathScreenText->text, "Rank: 9");
    EXPECT_FLOAT_EQ(hub->GetLevelDisplay().LevelProgressBarDeathScreen->value(), 75.0f / 225.0f);
}

TEST_F(InventoryManagerExperienceTest, TheTopLevelShowsMaxLevelAndAFullBar) {
    // 30700 is past the last threshold of 30650, so there are no points left to count towards and
    // the session's 40 do not show.
    CountUp(30700, 40);
    EXPECT_EQ(hub->GetLevelDisplay().XPTextDeathScreen->text, "Max Level!");
    EXPECT_FLOAT_EQ(hub->GetLevelDisplay().LevelProgressBarDeathScreen->value(), 1.0f);
}

TEST_F(InventoryManagerExperienceTest, ASecondCountUpWhileOneRunsDoesNothing) {
    hub->GetPlayerExperience().UpdatePlayerLevelAndProgress(0);
    hub->GetPlayerExperience().UpdateLevelProgressBarDeathScreen(0, 30);
    Frames(5);
    // The first count-up is still at work after five frames. If the second call restarted or
    // extended it, the end would not be 30 points of 50, which is the 0.6 checked below.
    hub->GetPlayerExperience().UpdateLevelProgressBarDeathScreen(0, 5);
    // Sixty more frames leave at least two for each of the 30 points.
    for (int i = 0; i < 60; ++i) Frames(1);
    EXPECT_EQ(hub->GetLevelDisplay().XPTextDeathScreen->text, "30 / 50 XP");
    EXPECT_FLOAT_EQ(hub->GetLevelDisplay().LevelProgressBarDeathScreen->value(), 0.6f);
}

} // namespace
