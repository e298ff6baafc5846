/*
 * Drives the session component of the run scene through its start-up, its gift, the start of a run
 * and the values it reports. Each test assigns only the scene objects it needs, lets frames pass,
 * and then reads object states, the log and the stored preferences. The gift tests also steer the
 * fixture's wallet: its ruby save fails without an economy, and otherwise waits until the test
 * completes it, which makes the state halfway through a grant visible. Preferences are wiped
 * around every test, so a stored flag is one that the test or the session wrote.
 */
#include "RunFixture.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/daily/DayManager.hpp"

namespace {

class SessionHandlerTest : public RunFixture {
protected:
    // Creates a root object in the wanted active state, so a test can start from the opposite of
    // what it expects.
    engine::GameObject* Shown(const std::string& name, bool active = true) {
        auto* o = engine::GameObject::Create(name);
        o->SetActive(active);
        return o;
    }

    /// The gift popup with its collect button, hidden as in the scene.
    void GiftPopup() {
        session->PreOrderBonusPopup = Shown("PreOrderBonusPopup", false);
        session->preOrderBonusButton =
            engine::GameObject::Create("Collect", session->PreOrderBonusPopup.Get())->AddComponent<engine::Button>();
    }
};

// One row: the stored count of runs, whether the tutorial should end up visible, and the log line
// that names the decision.
struct TutorialCase {
    int runsCompleted; // -1: never written
    bool shown;
    const char* line;
};

class TutorialTest : public SessionHandlerTest, public ::testing::WithParamInterface<TutorialCase> {};

TEST_P(TutorialTest, ShowsDuringTheFirstTwoRunsOfTheDevice) {
    const TutorialCase c = GetParam();
    // For -1 the key stays absent, because the fixture has cleared the preferences. That row
    // checks that a missing count is treated like zero.
    if (c.runsCompleted >= 0) engine::PlayerPrefs::SetInt("runscompleted", c.runsCompleted);
    // Starts in the opposite state, so the check passes only if the session really switches the
    // object, both on and off.
    session->tutorial = Shown("Tutorial", !c.shown);
    Frames(1);
    EXPECT_EQ(session->tutorial->activeSelf(), c.shown);
    EXPECT_TRUE(log.Contains("Checking show tutorial..."));
    EXPECT_TRUE(log.Contains(c.line));
}

INSTANTIATE_TEST_SUITE_P(RunsCompleted, TutorialTest,
                         ::testing::Values(TutorialCase{-1, true, "Tutorial is not shown enough lol"},
                                           TutorialCase{0, true, "Tutorial is not shown enough lol"},
                                           TutorialCase{1, true, "Tutorial is not shown enough lol"},
                                           TutorialCase{2, false, "Tutorial is shown enough"},
                                           TutorialCase{7, false, "Tutorial is shown enough"}),
                         [](const ::testing::TestParamInfo<TutorialCase>& info) {
                             // Test names may not contain a minus sign, so -1 becomes
                             // "NoneCounted", while 2 becomes "After2".
                             const int runs = info.param.runsCompleted;
                             return runs < 0 ? std::string("NoneCounted") : "After" + std::to_string(runs);
                         });

TEST_F(SessionHandlerTest, StartUpCoverSlidesAwayAndHides) {
    session->start_up_transition = Shown("Cover");
    Frames(1);
    Frames(59); // 1 s of 1.25
    EXPECT_TRUE(session->start_up_transition->activeSelf());
    EXPECT_LT(session->start_up_transition->transform().localPosition().x, 3800.0f);
    // 60 frames have passed, and 1.25 s is 75 frames. These 16 bring the total to 76, one past the
    // end of the slide.
    Frames(16);
    EXPECT_FLOAT_EQ(session->start_up_transition->transform().localPosition().x, 3800.0f);
    EXPECT_FALSE(session->start_up_transition->activeSelf());
}

TEST_F(SessionHandlerTest, GiftIsOfferedOnlyOnceTheProfileIsLoaded) {
    GiftPopup();
    // Half a second without a loaded profile: the popup has to wait for the load, not for a fixed
    // delay.
    Frames(30);
    EXPECT_FALSE(session->PreOrderBonusPopup->activeSelf());
    inventory->FinishLoading();
    Frames(1);
    EXPECT_TRUE(session->PreOrderBonusPopup->activeSelf());
}

TEST_F(SessionHandlerTest, CollectedGiftIsNotOfferedAgain) {
    // Written before the first frame, so the session meets the flag from its start. The profile is
    // then loaded, which leaves the flag as the reason the popup stays hidden.
    engine::PlayerPrefs::SetInt("PreOrderBonusCollected", 1);
    GiftPopup();
    inventory->FinishLoading();
    Frames(5);
    EXPECT_FALSE(session->PreOrderBonusPopup->activeSelf());
}

TEST_F(SessionHandlerTest, GiftIsGrantedOnceHoweverOftenTheButtonIsPressed) {
    GiftPopup();
    inventory->FinishLoading();
    // An uncompleted source keeps the ruby save suspended, which holds the grant open while the
    // button is pressed again.
    wallet->economy = std::make_shared<engine::TaskCompletionSource<void>>();
    Frames(1);
    ASSERT_TRUE(session->PreOrderBonusPopup->activeSelf());

    session->CollectPreOrderBonus();
    Frames(1);
    EXPECT_FALSE(session->preOrderBonusButton->interactable) << "off while the gift is granted";
    // Repeats the request both directly and through the button, so the guard must hold in the
    // session's own method and not only in the button's disabled state.
    session->CollectPreOrderBonus(); // pressed again while the save runs
    session->preOrderBonusButton->Press();
    Frames(3);
    // The 100 rubies are in the local total while their save is still pending.
    EXPECT_EQ(inventory->GetWallet().Rubies(), 100);
    EXPECT_EQ(wallet->rubySaves, 1);
    EXPECT_EQ(log.Count("Error while granting skin 32"), 1) << "the skin grant is tried once (no economy yet)";
    // The gift is recorded as collected only after the save has finished. Recording it earlier
    // would lose the gift if the save then failed.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PreOrderBonusCollected"));
    EXPECT_TRUE(session->PreOrderBonusPopup->activeSelf());

    // Lets the suspended save return. The grant then completes although the skin could not be
    // granted, since that error is logged and does not stop the rest.
    wallet->economy->SetResult();
    Frames(1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PreOrderBonusCollected"), 1);
    EXPECT_FALSE(session->PreOrderBonusPopup->activeSelf()) << "closes once the gift is granted";

    // Calls the method directly after the popup has closed: the finished grant must still block
    // another one.
    session->CollectPreOrderBonus();
    Frames(2);
    EXPECT_EQ(inventory->GetWallet().Rubies(), 100);
    EXPECT_EQ(wallet->rubySaves, 1);
}

TEST_F(SessionHandlerTest, AnOwnedSkinIsNotGrantedAgain) {
    GiftPopup();
    inventory->GetCosmeticsOwnership().SetOwned(game::CosmeticKind::Skin, {1, 32});
    wallet->economy = std::make_shared<engine::TaskCompletionSource<void>>();
    // Completed before the collection starts, so the ruby save does not wait and the ownership
    // check is the only thing under test.
    wallet->economy->SetResult();
    session->CollectPreOrderBonus();
    Frames(2);
    EXPECT_TRUE(log.Contains("Player already owns skin 32."));
    EXPECT_FALSE(log.Contains("Error while granting skin"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("PreOrderBonusCollected"), 1);
}

TEST_F(SessionHandlerTest, AFailedGrantLeavesTheGiftForTheNextStart) {
    GiftPopup();
    inventory->FinishLoading();
    Frames(1);
    session->CollectPreOrderBonus(); // no economy: the ruby save fails
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Collecting the pre-order gift failed"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("PreOrderBonusCollected")) << "failure is not recorded as collected";
    EXPECT_FALSE(session->PreOrderBonusPopup->activeSelf());
    // The failure is caught and logged by the session itself, rather than left in a task that
    // nobody awaits.
    EXPECT_FALSE(log.Contains("Unobserved exception"));

    // A second try in the same session does nothing. The first one added 100 rubies locally before
    // its save failed, so repeating it would make 200.
    session->CollectPreOrderBonus();
    Frames(2);
    EXPECT_EQ(wallet->rubySaves, 1) << "the reward already in the local total is not added twice";
    EXPECT_EQ(inventory->GetWallet().Rubies(), 100);
}

TEST_F(SessionHandlerTest, RunStartHidesTheMenuAndTakesTheStartDate) {
    session->purse = Shown("Purse");
    session->logoContainer = Shown("Logo");
    session->storeButton = Shown("StoreButton");
    session->playerLevel = Shown("PlayerLevel");
    auto* days = engine::GameObject::Create("DayManager")->AddComponent<game::DayManager>();
    // A leftover date from an earlier run, which the start of the new run has to clear.
    days->dateWhenRunStarted = "01/30/2025";
    session->dayManager = days;
    Frames(1);

    session->SessionHandlerStartRun();
    EXPECT_TRUE(session->isGameStarted);
    for (auto* o : {session->purse.Get(), session->logoContainer.Get(), session->storeButton.Get(),
                    session->playerLevel.Get()})
        EXPECT_FALSE(o->activeSelf()) << o->name();
    // Checked before another frame passes: the old date is cleared by the call itself, not when
    // the date fetch finishes.
    EXPECT_EQ(days->dateWhenRunStarted, "") << "no date of an earlier run is kept";
    // No services in this test: the fetch that the run start makes fails its first attempt.
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attempt 1 failed: No service suite is installed."));
}

TEST_F(SessionHandlerTest, ScoreLabelFollowsTheScoreEveryFrame) {
    auto* label = engine::GameObject::Create("Score")->AddComponent<engine::Text>();
    session->interfaceScore = label;
    Frames(1);
    EXPECT_EQ(label->text, "0");
    session->CurrentScore = 12;
    // The label is refreshed by the frame, not by the assignment to the score, so a frame must
    // pass before it is read.
    Frames(1);
    EXPECT_EQ(label->text, "12");
}

TEST_F(SessionHandlerTest, LeapTicketButtonShowsItsPopup) {
    session->leapTicketPopup = Shown("LeapTicketPopup", false);
    session->LeapTicketPopUpButton();
    EXPECT_TRUE(session->leapTicketPopup->activeSelf());
}

TEST_F(SessionHandlerTest, ReportValuesComeFromTheSceneSession) {
    session->CurrentScore = 5;
    session->coinsCollected = 3;
    session->isGameStarted = true;
    // The read is static and finds the session by itself; no frame is needed for it to see the
    // values just set.
    game::RunReportValues values = game::SessionHandler::ReadReportValues();
    EXPECT_EQ(values.score, 5);
    EXPECT_EQ(values.coins, 3);
    EXPECT_TRUE(values.runStarted);

    engine::Destroy(session->gameObject());
    // Destruction takes effect with the frame. After it, the read must fall back to zeros and a
    // run not started instead of using the destroyed session.
    Frames(1);
    values = game::SessionHandler::ReadReportValues();
    EXPECT_EQ(values.score, 0);
    EXPECT_EQ(values.coins, 0);
    EXPECT_FALSE(values.runStarted);
}

} // namespace
