// The coin ad with its day-long cool-down and countdown, and the revive ad,
// on the test ads network: what pays, what does not, failed loads and shows.

#include "../profile/ProfileFixture.hpp"

#include "engine/ui/Button.hpp"
#include "engine/util/DeviceClock.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/ads/AdsInitializer.hpp"
#include "game/ads/RewardedAdsButton.hpp"
#include "game/ads/RewardedAdsButtonForCoins.hpp"
#include "game/run/GameOverScript.hpp"
#include "services/ads/TestAdsNetwork.hpp"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using game::RewardedAdsButtonForCoins;
using services::AdsShowCompletionState;

/// 2030-03-04 10:00:00 UTC.
engine::DeviceClock::TimePoint TenOClock() {
    using namespace std::chrono;
    return sys_days{year{2030} / 3 / 4} + hours{10};
}

// Puts the profile, both ad buttons and the initialiser into one scene and hands them a test ads
// network and a device clock moved by hand. Loading the scene again stands for a restart: the
// components are new, while the stored cool-down remains.
class RewardedAdsTest : public profiletest::ProfileFixture {
protected:
    RewardedAdsTest() {
        platform.Install<services::RewardedAds>(&ads);
        now = TenOClock();
        // The clock reads now on each call, so a test moves the device's time by assigning to it.
        platform.SetDeviceClock([this] { return now; });
        engine->RegisterScene("Ads", [this](engine::Scene&) {
            BuildScene();
            BuildProfileScene();
            gameOver = engine::GameObject::Create("GameOver")->AddComponent<game::GameOverScript>();
            engine::GameObject* coinObject = engine::GameObject::Create("CoinAd");
            // The object is off while its component is added and its fields are filled, so the
            // component does not wake with empty references. The same holds for the revive ad and
            // the initialiser.
            coinObject->SetActive(false);
            coins = coinObject->AddComponent<RewardedAdsButtonForCoins>();
            coins->_showAdButton = engine::GameObject::Create("WatchAd")->AddComponent<engine::Button>();
            coins->countdownText = Label("Countdown");
            coins->invManager = hub;
            engine::GameObject* reviveObject = engine::GameObject::Create("ReviveAd");
            reviveObject->SetActive(false);
            revive = reviveObject->AddComponent<game::RewardedAdsButton>();
            revive->_showAdButton = engine::GameObject::Create("ReviveButton")->AddComponent<engine::Button>();
            revive->gameOverHander = gameOver;
            engine::GameObject* init = engine::GameObject::Create("AdsInitializer");
            init->SetActive(false);
            auto* initializer = init->AddComponent<game::AdsInitializer>();
            initializer->_androidGameId = "1234567";
            initializer->rewardedAdButton = revive;
            initializer->rewardedAdButtonForCoins = coins;
            // By now the initialiser knows both buttons, which it needs for their set-up.
            init->SetActive(true);
            coinObject->SetActive(true);
            reviveObject->SetActive(true);
        });
    }
    // The components use ads and the clock callback reads now. Both are members of this class, so
    // the engine has to go before they do.
    ~RewardedAdsTest() override { engine.reset(); }

    /// Loads the scene (again: a new start) and runs until the profile is in and the coin ad has loaded.
    void StartAds() {
        engine->LoadScene("Ads");
        Frames(1);
        ASSERT_TRUE(RunUntil([this] { return hub->IsInitialized() && ads.IsReady(CoinUnit); }))
            << ::testing::PrintToString(log.Messages());
        Frames(1);
    }
    /// Presses the coin button and runs until its reward had time to be paid.
    void WatchCoinAd() {
        coins->_showAdButton->Press();
        Frames(30);
    }
    // Moves the device clock in one step and then runs the frames. Frames alone do not move this
    // clock, so a countdown stands still unless now is changed.
    void Advance(std::chrono::milliseconds by, int frames) {
        now += by;
        Frames(frames);
    }

    // The revive ad's unit is "Rewarded_Android", the beginning of this one, so the two have to be
    // compared as whole texts.
    static constexpr const char* CoinUnit = "Rewarded_Android_Coins";
    services::TestAdsNetwork ads;
    engine::DeviceClock::TimePoint now;
    RewardedAdsButtonForCoins* coins = nullptr;
    game::RewardedAdsButton* revive = nullptr;
    game::GameOverScript* gameOver = nullptr;
};

TEST_F(RewardedAdsTest, AFirstStartOffersTheCoinAdOnceItHasLoaded) {
    ReturningPlayer({}, 100);
    StartAds();
    EXPECT_EQ(ads.GameId(), "1234567");
    EXPECT_TRUE(ads.TestMode());
    EXPECT_TRUE(coins->_showAdButton->interactable);
    EXPECT_EQ(coins->countdownText->text, "WATCH AD");
    EXPECT_TRUE(log.Contains("Ad Loaded: Rewarded_Android_Coins"));
}

TEST_F(RewardedAdsTest, ACompletedAdPays35AndStartsADayLongCountdownThatOutlivesARestart) {
    ReturningPlayer({}, 100);
    StartAds();
    WatchCoinAd();
    // 100 coins from the profile and 35 for the ad, first in the wallet on the device and then in
    // the balance the server holds.
    EXPECT_EQ(hub->GetWallet().Coins(), 135);
    EXPECT_EQ(Held("COIN"), 135);
    // A full day is left, but the countdown shows the second below it: the hours are counted
    // within a day, and 24:00:00 would have no place there.
    EXPECT_EQ(coins->countdownText->text, "23:59:59");
    EXPECT_FALSE(coins->_showAdButton->interactable);
    EXPECT_EQ(engine::PlayerPrefs::GetString(RewardedAdsButtonForCoins::NextAvailableTimeKey),
              "2030-03-05T10:00:00.000Z");
    Advance(std::chrono::seconds(1), 60);
    EXPECT_EQ(coins->countdownText->text, "23:59:58");

    // A press now plays nothing: the button is off.
    coins->_showAdButton->Press();
    Frames(5);
    EXPECT_EQ(ads.ShowsStarted(CoinUnit), 1);

    now += std::chrono::hours(3);
    StartAds();
    EXPECT_FALSE(coins->_showAdButton->interactable) << "the cool-down survives the restart";
    // Three hours less than the 23:59:58 shown before the restart.
    EXPECT_EQ(coins->countdownText->text, "20:59:58");
    // The clock now stands at 10:00:01 on the next day (one second, 3 hours and 21 hours after the
    // ad), one second past the end of the cool-down.
    Advance(std::chrono::hours(21), 70);
    EXPECT_TRUE(coins->_showAdButton->interactable);
    EXPECT_EQ(coins->countdownText->text, "WATCH AD");
}

TEST_F(RewardedAdsTest, WhatPaysNothing) {
    ReturningPlayer({}, 100);
    StartAds();
    // Another unit's completion.
    coins->OnAdShowComplete("Rewarded_Android", AdsShowCompletionState::Completed);
    Frames(10);
    EXPECT_EQ(hub->GetWallet().Coins(), 100);
    EXPECT_FALSE(coins->IsCooldownActive());

    // An ad that is skipped pays nothing and starts no cool-down, yet it is used up, so the button
    // stays off.
    ads.SetCompletionState(AdsShowCompletionState::Skipped);
    WatchCoinAd();
    EXPECT_EQ(hub->GetWallet().Coins(), 100);
    EXPECT_FALSE(coins->IsCooldownActive());
    EXPECT_FALSE(coins->_showAdButton->interactable) << "until the next set-up";
    EXPECT_EQ(coins->countdownText->text, "WATCH AD");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(RewardedAdsButtonForCoins::NextAvailableTimeKey));

}

TEST_F(RewardedAdsTest, ARewardTheServerCannotTakeYetIsKeptAndItsCoolDownStored) {
    ReturningPlayer({}, 100);
    StartAds();
    // The fault lasts until Clear(), so retries in the background fail as well and the difference
    // between device and server can be observed.
    Suite().Faults().FailAlways("Economy.SetBalance", services::FaultKind::RequestFailed);
    WatchCoinAd();
    EXPECT_EQ(hub->GetWallet().Coins(), 135);
    EXPECT_TRUE(coins->IsCooldownActive()) << "the reward is kept on the device: a second ad would pay twice";
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(RewardedAdsButtonForCoins::NextAvailableTimeKey));
    Frames(120);
    EXPECT_EQ(Held("COIN"), 100);
    Suite().Faults().Clear();
    // The queue is idle once the booking it kept has gone through. The higher frame limit leaves
    // room for the waits between its tries.
    ASSERT_TRUE(RunUntil([] { return game::BookingQueue::IsIdle(); }, 1200));
    EXPECT_EQ(Held("COIN"), 135);
}

TEST_F(RewardedAdsTest, FailedLoadsAreRetriedAfterFiveSecondsAndFailedShowsLeaveOneShowAction) {
    ReturningPlayer({}, 0);
    ads.FailNextLoad(CoinUnit, services::AdsLoadError::NoFill, "No ad.");
    // Loads the scene directly, because StartAds would run on until the ad is ready and the failed
    // load has to be seen first.
    engine->LoadScene("Ads");
    Frames(1);
    ASSERT_TRUE(RunUntil([this] { return log.Contains(engine::LogLevel::Error, "Error loading Ad Unit Rewarded_Android_Coins: NO_FILL - No ad."); }));
    // The initialiser's set-up loads once more; a second failure makes the 5 s retry the one that loads.
    ASSERT_TRUE(RunUntil([this] { return ads.IsReady(CoinUnit); }, 400));

    ads.FailNextShow(CoinUnit, services::AdsShowError::VideoPlayerError, "Broken.");
    coins->_showAdButton->Press();
    ASSERT_TRUE(RunUntil([this] { return ads.IsReady(CoinUnit) && coins->_showAdButton->interactable; }));
    // The second failure in a row matters: if each new load added another show action to the
    // button, the press after it would start several ads.
    ads.FailNextShow(CoinUnit, services::AdsShowError::VideoPlayerError, "Broken.");
    coins->_showAdButton->Press();
    ASSERT_TRUE(RunUntil([this] { return ads.IsReady(CoinUnit) && coins->_showAdButton->interactable; }));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Ad failed to show. Error: VIDEO_PLAYER_ERROR - Broken."));
    coins->_showAdButton->Press();
    Frames(10);
    EXPECT_EQ(ads.ShowsStarted(CoinUnit), 1) << "one press, one ad";
    // Starting from 0, a single payment gives 35; the two failed shows paid nothing.
    EXPECT_EQ(hub->GetWallet().Coins(), 35);

    coins->OnAdShowFailure("Rewarded_Android", services::AdsShowError::NotReady, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unexpected adUnitId in failure callback: Rewarded_Android"));
}

TEST_F(RewardedAdsTest, ACompletedReviveAdRevivesOnce) {
    ReturningPlayer({}, 0);
    StartAds();
    // StartAds waits for the coin ad alone, so the revive ad's own load has to be awaited here.
    ASSERT_TRUE(RunUntil([this] { return revive->_showAdButton->interactable; }));
    revive->_showAdButton->Press();
    Frames(10);
    EXPECT_TRUE(gameOver->isRevivedBeforeWithAd);
    EXPECT_EQ(ads.ShowsStarted("Rewarded_Android"), 1);
    EXPECT_FALSE(revive->_showAdButton->interactable) << "a new ad comes with the next set-up";
}

// The function depends on nothing but the ticks it is given, so it is checked without a scene. It
// shows the last whole second below the time left: 61 seconds give 00:01:00, and a single tick
// gives 00:00:00. Whole days drop out, so two days, three hours and one second give 03:00:00.
TEST(CoinAdCountdown, ShowsTheWholeSecondsLeftWithTheHoursWithinADay) {
    constexpr std::int64_t S = engine::DateTime::TicksPerSecond;
    const std::pair<std::int64_t, const char*> cases[] = {
        {engine::DateTime::TicksPerDay, "23:59:59"},
        {engine::DateTime::TicksPerDay - S, "23:59:58"},
        {61 * S, "00:01:00"},
        {1, "00:00:00"},
        {0, "00:00:00"},
        {engine::DateTime::TicksPerDay * 2 + 3 * engine::DateTime::TicksPerHour + S, "03:00:00"},
    };
    for (const auto& [ticks, text] : cases) {
        EXPECT_EQ(RewardedAdsButtonForCoins::CountdownText(ticks), text) << ticks;
    }
}

} // namespace
