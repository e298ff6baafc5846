/*
 * Checks when a platform's score zone pays out. After the frog enters, the trigger counts the
 * steps it spends there moving slowly and scores on the third; a fast step leaves the count as it
 * is and leaving the zone resets it. Scoring also records the frog's position, collects the zones
 * it skipped and removes the scored zones. All of this needs a live session.
 */
#include "../run/RunFixture.hpp"

#include "engine/core/Find.hpp"
#include "game/pickups/ScoreTrigger.hpp"

#include <vector>

namespace {

class ScoreTriggerTest : public RunFixture {
protected:
    ScoreTriggerTest() {
        coinClip = std::make_shared<engine::AudioClip>("coin", 0.2);
        comboClip = std::make_shared<engine::AudioClip>("combo", 0.3);
    }

    /// A platform with its score zone on top, as the segments build them.
    game::ScoreTrigger* ScoringPlatform(float x) {
        auto* platform = engine::GameObject::Create("Platform");
        platform->transform().SetPosition({x, 0, 0});
        // The zone is 4 wide and centred on the platform, so zones on platforms 5 apart leave a
        // gap of 1 and the frog settles in one at a time.
        auto* zone = Zone("ScoreZone", {x, 0.5f}, {4.0f, 1.0f}, "Score", platform);
        auto* trigger = zone->AddComponent<game::ScoreTrigger>();
        trigger->aCoin = coinClip;
        trigger->aCombo = comboClip;
        return trigger;
    }

    std::shared_ptr<engine::AudioClip> coinClip;
    std::shared_ptr<engine::AudioClip> comboClip;
};

TEST_F(ScoreTriggerTest, SlidingFrogScoresOnlyAfterThreeSlowStepsInTheZone) {
    engine::Ref<game::ScoreTrigger> zone = ScoringPlatform(0);
    PlaceFrog({-1.5f, 0.5f}, {1.0f, 0});
    Frames(1); // enters
    Frames(10); // slides through at 1 unit/s: no count
    EXPECT_EQ(zone->delay(), 0);

    // A speed of 0.2 counts as slow, while 1.0 above and 0.6 below do not.
    body->SetVelocity({0.2f, 0});
    Frames(2);
    EXPECT_EQ(zone->delay(), 2);
    // The negative velocity shows that the size of the speed is compared; a signed comparison
    // would take -0.6 for slow.
    body->SetVelocity({-0.6f, 0}); // sliding again: the count stays where it was
    Frames(3);
    EXPECT_EQ(zone->delay(), 2);
    EXPECT_EQ(session->CurrentScore, 0);

    body->SetVelocity({0.1f, 0});
    Frames(1);
    EXPECT_EQ(session->CurrentScore, 1);
    EXPECT_TRUE(frog->playerDidSuccesfulJump);
    // previousJump keeps the place of the last score, which is where RevivePlayer puts the frog
    // back.
    EXPECT_NEAR(frog->previousJump.x, frogObject->transform().position().x, 1e-4f);
    EXPECT_NEAR(frog->previousJump.y, 0.5f, 1e-4f);
    EXPECT_EQ(OneShots(coinClip), 1);
    EXPECT_FALSE(zone) << "a scored zone removes itself";
    EXPECT_EQ(engine::FindGameObjectsWithTag("Score").size(), 0u);

    Frames(5);
    EXPECT_EQ(session->CurrentScore, 1) << "a zone scores once";
}

TEST_F(ScoreTriggerTest, LeavingTheZoneRestartsTheCount) {
    engine::Ref<game::ScoreTrigger> zone = ScoringPlatform(0);
    PlaceFrog({0, 0.5f});
    Frames(3); // enter, then two slow stays
    EXPECT_EQ(zone->delay(), 2);

    // Moving the frog out ends the contact and clears the count of 2. Had it been kept, the first
    // slow step after the return would score.
    PlaceFrog({10, 0.5f});
    Frames(1);
    EXPECT_EQ(zone->delay(), 0);

    PlaceFrog({0, 0.5f});
    Frames(3); // enter and two stays: not yet
    EXPECT_EQ(session->CurrentScore, 0);
    Frames(1);
    EXPECT_EQ(session->CurrentScore, 1);
}

TEST_F(ScoreTriggerTest, OnlyTheFrogScores) {
    engine::Ref<game::ScoreTrigger> zone = ScoringPlatform(0);
    auto* crate = engine::GameObject::Create("Crate");
    crate->transform().SetPosition({0, 0.5f, 0});
    crate->AddComponent<engine::Rigidbody2D>()->gravityScale = 0.0f;
    crate->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
    // Ten frames at rest are far more than the four the frog needs, so the crate fails to score
    // for what it is and not for lack of time.
    Frames(10);
    EXPECT_EQ(session->CurrentScore, 0);
    EXPECT_TRUE(zone);
}

TEST_F(ScoreTriggerTest, SettlingOnTheThirdPlatformScoresTheTwoSkippedOnes) {
    std::vector<engine::Ref<game::ScoreTrigger>> zones;
    for (float x : {0.0f, 5.0f, 10.0f, 15.0f}) zones.emplace_back(ScoringPlatform(x));
    PlaceFrog({10, 0.5f});
    Frames(4);

    // The zone under the frog gives 1 and each of the two skipped zones gives 2, so 5 in all. The
    // coin sound plays once and the combo sound once for each skipped zone.
    EXPECT_EQ(session->CurrentScore, 1 + 2 + 2);
    EXPECT_EQ(OneShots(coinClip), 1);
    EXPECT_EQ(OneShots(comboClip), 2);
    EXPECT_TRUE(frog->effectCombo->isPlaying());
    EXPECT_FALSE(zones[0]);
    EXPECT_FALSE(zones[1]);
    EXPECT_FALSE(zones[2]);
    ASSERT_TRUE(zones[3]) << "the zone ahead is left for later";
    EXPECT_FALSE(zones[3]->isTriggered());
}

TEST_F(ScoreTriggerTest, WithoutASessionNothingScores) {
    engine::Destroy(session->gameObject());
    engine::Ref<game::ScoreTrigger> zone = ScoringPlatform(0);
    PlaceFrog({0, 0.5f});
    // Six frames would be enough to score. The zone stays untriggered and in place, and the frog
    // is not marked as having made its jump.
    Frames(6);
    ASSERT_TRUE(zone);
    EXPECT_FALSE(zone->isTriggered());
    EXPECT_FALSE(frog->playerDidSuccesfulJump);
}

} // namespace
