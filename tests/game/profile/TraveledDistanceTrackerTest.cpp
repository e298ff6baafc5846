/*
 * Checks how far a run went from the frog's home along x, how the label shows it, and what is kept
 * in the preferences. MoveFrogTo places the frog and runs a frame, after which the tracker's
 * distance and label are up to date; the two save calls then keep that distance, unrounded for the
 * last run and rounded for the total. Some checks read the file on disk, to show that a save call
 * alone writes it.
 */
#include "support/EngineFixture.hpp"
#include "support/QuietConsole.hpp"

#include "engine/core/Transform.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "engine/ui/Text.hpp"
#include "game/profile/TraveledDistanceTracker.hpp"
#include "game/settings/PrefsFile.hpp"

using engine::GameObject;
using engine::PlayerPrefs;
using game::TraveledDistanceTracker;

namespace {

// A frog at its home (x = 4) and the tracker with its label, built as a
// scene file is: fields first, then woken.
class DistanceTest : public EngineFixture {
protected:
    DistanceTest() {
        // The scope lasts until the constructor ends, so the tracker wakes with its player set.
        // Woken without one, it logs an error, as the last test shows.
        engine::ConstructionScope scope;
        frog = GameObject::Create("Player");
        frog->transform().SetPosition({4.0f, 1.0f, 0.0f});
        label = GameObject::Create("DistanceText")->AddComponent<engine::Text>();
        tracker = GameObject::Create("DistanceTracker")->AddComponent<TraveledDistanceTracker>();
        tracker->player = frog;
        tracker->distanceText = label;
    }

    void MoveFrogTo(float x) {
        // The height differs from the home's 1, so a straight-line distance would be caught: at x
        // = 7.25 it would give about 3.40 instead of 3.25.
        frog->transform().SetPosition({x, 2.0f, 0.0f});
        Frames(1);
    }

    settingstest::PrefsFile prefs;
    GameObject* frog = nullptr;
    engine::Text* label = nullptr;
    TraveledDistanceTracker* tracker = nullptr;
};

TEST_F(DistanceTest, MeasuresAlongXFromHomeAndShowsTwoDecimals) {
    MoveFrogTo(7.25f);
    EXPECT_FLOAT_EQ(tracker->distanceTraveled(), 3.25f);
    EXPECT_EQ(label->text, "Distance: 3.25 m");
    MoveFrogTo(1.0f);
    EXPECT_FLOAT_EQ(tracker->distanceTraveled(), 0.0f) << "left of home counts as 0";
    EXPECT_EQ(label->text, "Distance: 0.00 m");
}

TEST_F(DistanceTest, LastRunDistanceIsUnroundedAndSaved) {
    MoveFrogTo(16.5f);
    tracker->SaveLastRunDistance();
    // 16.5 - 4 = 12.5; the rounding used for the total would have made it 12.
    EXPECT_EQ(prefs.OnDisk("LastRunDistance"), nlohmann::json(12.5));
}

TEST_F(DistanceTest, TotalAddsTheRoundedDistanceHalvesToEven) {
    struct Case {
        float distance;
        float added;
    };
    // The halves are exact in a float, so they are true ties: 12.5 goes down to 12 and 13.5 up to
    // 14. The total runs from 100 to 136.
    const Case cases[] = {{12.5f, 12.0f}, {13.5f, 14.0f}, {2.5f, 2.0f}, {0.49f, 0.0f}, {7.6f, 8.0f}, {0.0f, 0.0f}};
    PlayerPrefs::SetFloat("TotalTraveledDistance", 100.0f);
    float expected = 100.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.distance);
        MoveFrogTo(4.0f + c.distance);
        tracker->SaveIntoTotalDistanceOnDeath();
        expected += c.added;
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("TotalTraveledDistance"), expected);
        ASSERT_TRUE(prefs.OnDisk("TotalTraveledDistance"));
        EXPECT_FLOAT_EQ(prefs.OnDisk("TotalTraveledDistance")->get<float>(), expected) << "saved at once";
    }
}

TEST_F(DistanceTest, FirstTotalStartsFromZero) {
    MoveFrogTo(9.5f); // 5.5 -> 6
    tracker->SaveIntoTotalDistanceOnDeath();
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("TotalTraveledDistance", -1.0f), 6.0f);
}

TEST_F(DistanceTest, ResetMeasuresFromWhereTheFrogIsNow) {
    MoveFrogTo(10.0f);
    tracker->ResetDistance();
    EXPECT_FLOAT_EQ(tracker->distanceTraveled(), 0.0f);
    EXPECT_EQ(label->text, "Distance: 0.00 m");
    MoveFrogTo(11.5f);
    // Measured from the new home at 10; from the old one at 4 it would be 7.5.
    EXPECT_FLOAT_EQ(tracker->distanceTraveled(), 1.5f);
}

TEST(DistanceWithoutPlayer, LogsTheErrorAndBooksZero) {
    QuietConsole quiet;
    engine::LogCapture log;
    {
        engine::Engine engine;
        settingstest::PrefsFile prefs;
        auto* tracker = GameObject::Create("DistanceTracker")->AddComponent<TraveledDistanceTracker>();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                                 "Player reference is not assigned in the DistanceTracker script!"));
        engine.RunFrames(3);
        tracker->SaveLastRunDistance();
        tracker->SaveIntoTotalDistanceOnDeath();
        // The default of -1 tells a written 0 from a key that was never saved.
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("LastRunDistance", -1.0f), 0.0f);
        EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("TotalTraveledDistance", -1.0f), 0.0f);
    }
}

} // namespace
