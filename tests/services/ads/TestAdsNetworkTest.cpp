/*
 * Drives the test ads network frame by frame and compares the listener calls, written down as
 * texts, with the exact sequence expected. A request is answered on a later frame and not inside
 * the call, so the tests run Frames between steps. An ad must be loaded before it is shown, and a
 * show uses it up. Failures, outcomes and durations are chosen beforehand through setters or a
 * fault plan.
 */
#include "support/EngineFixture.hpp"

#include "services/ads/TestAdsNetwork.hpp"

#include <vector>

using namespace services;

namespace {

// Listens for all three kinds of event in one list, so the order between initialization, loads and
// shows can be checked too. Error messages are left out; only the error's name is recorded.
struct AdsRecorder : AdsInitializationListener, AdsLoadListener, AdsShowListener {
    std::vector<std::string> calls;
    void OnInitializationComplete() override { calls.push_back("init"); }
    void OnInitializationFailed(AdsInitializationError e, const std::string&) override {
        calls.push_back("init failed " + std::string(ToString(e)));
    }
    void OnAdLoaded(const std::string& unit) override { calls.push_back("loaded " + unit); }
    void OnAdFailedToLoad(const std::string& unit, AdsLoadError e, const std::string&) override {
        calls.push_back("load failed " + unit + " " + std::string(ToString(e)));
    }
    void OnAdShowFailure(const std::string& unit, AdsShowError e, const std::string&) override {
        calls.push_back("show failed " + unit + " " + std::string(ToString(e)));
    }
    void OnAdShowStart(const std::string& unit) override { calls.push_back("start " + unit); }
    void OnAdShowClick(const std::string& unit) override { calls.push_back("click " + unit); }
    void OnAdShowComplete(const std::string& unit, AdsShowCompletionState state) override {
        // Any state but Completed is written as other, which is how a skipped ad appears below.
        calls.push_back("complete " + unit + (state == AdsShowCompletionState::Completed ? " completed" : " other"));
    }
};

class TestAdsNetworkTest : public EngineFixture {
protected:
    // Runs the one frame that delivers the initialization answer, then drops it from the list, so
    // a test's expected calls begin with its own first request.
    void Initialized() {
        ads.Initialize("1234567", true, recorder);
        Frames(1);
        recorder.calls.clear();
    }
    TestAdsNetwork ads;
    AdsRecorder recorder;
};

TEST_F(TestAdsNetworkTest, LoadThenShowPaysOnceAndUsesTheAdUp) {
    ads.Initialize("1234567", true, recorder);
    EXPECT_FALSE(ads.IsInitialized());
    Frames(1);
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_TRUE(ads.TestMode());
    ads.Load("Rewarded_Android_Coins", recorder);
    // Loading has only been asked for; the ad becomes ready on the next frame.
    EXPECT_FALSE(ads.IsReady("Rewarded_Android_Coins"));
    Frames(1);
    ads.Show("Rewarded_Android_Coins", recorder);
    Frames(1);
    // The first show used the ad up and nothing was loaded since, so this one fails with NOT_READY
    // and is not counted as started.
    ads.Show("Rewarded_Android_Coins", recorder);
    Frames(1);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"init", "loaded Rewarded_Android_Coins",
                                                        "start Rewarded_Android_Coins",
                                                        "complete Rewarded_Android_Coins completed",
                                                        "show failed Rewarded_Android_Coins NOT_READY"}));
    EXPECT_EQ(ads.ShowsStarted("Rewarded_Android_Coins"), 1);
}

TEST_F(TestAdsNetworkTest, ChosenFailuresAndOutcomes) {
    Initialized();
    // Applies to one load: the first gets NO_FILL and the same request repeated is filled.
    ads.FailNextLoad("Rewarded_Android", AdsLoadError::NoFill);
    ads.Load("Rewarded_Android", recorder);
    Frames(1);
    ads.Load("Rewarded_Android", recorder);
    Frames(1);
    // The ad still starts and completes; only the reported state changes.
    ads.SetCompletionState(AdsShowCompletionState::Skipped);
    ads.Show("Rewarded_Android", recorder);
    Frames(1);
    ads.Load("Rewarded_Android", recorder);
    Frames(1);
    // A show that fails this way reports no start, so its failure directly follows the last loaded
    // entry.
    ads.FailNextShow("", AdsShowError::VideoPlayerError);
    ads.Show("Rewarded_Android", recorder);
    Frames(1);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{
                                  "load failed Rewarded_Android NO_FILL", "loaded Rewarded_Android",
                                  "start Rewarded_Android", "complete Rewarded_Android other",
                                  "loaded Rewarded_Android", "show failed Rewarded_Android VIDEO_PLAYER_ERROR"}));
}

TEST_F(TestAdsNetworkTest, WithoutAWorkingServiceEveryLoadFails) {
    ads.SetSupported(false);
    ads.Initialize("1234567", true, recorder);
    // Asked for before any frame has run, so both answers arrive in the same frame, the
    // initialization's first.
    ads.Load("Rewarded_iOS", recorder);
    Frames(1);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"init failed INTERNAL_ERROR",
                                                        "load failed Rewarded_iOS INITIALIZE_FAILED"}));
    EXPECT_FALSE(ads.IsInitialized());
}

TEST_F(TestAdsNetworkTest, AShowLastsItsDurationAndAnotherCannotStartMeanwhile) {
    Initialized();
    ads.SetShowDuration(std::chrono::milliseconds(1000));
    ads.Load("A", recorder);
    ads.Load("B", recorder);
    Frames(1);
    // Drops the two loaded entries, leaving only what the shows report.
    recorder.calls.clear();
    ads.Show("A", recorder);
    Frames(2);
    // B is loaded, so it is refused because A is on screen and not for want of an ad.
    ads.Show("B", recorder);
    Frames(30);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"start A", "show failed B ALREADY_SHOWING"}));
    // A is still showing 32 frames after its start and has ended by 67, so its 1000 ms run out in
    // between.
    Frames(35);
    EXPECT_EQ(recorder.calls.back(), "complete A completed");
}

TEST_F(TestAdsNetworkTest, ALoadOrShowListenerThatIsGoneHearsNothing) {
    Initialized();
    // Stands for the listener's lifetime. It ends after the request but before the frame that
    // would answer, while the recorder itself stays alive to show that no call came.
    auto life = std::make_shared<char>();
    ads.Load("A", recorder, CallbackGuard(life));
    life.reset();
    Frames(1);
    EXPECT_TRUE(recorder.calls.empty());
    EXPECT_TRUE(ads.IsReady("A")) << "the ad itself loaded";
}

TEST_F(TestAdsNetworkTest, AFaultPlanChoosesNoFillAndSkippedAndARuleForEveryCallLeavesTheAdsAlone) {
    // The two Ads rules count for one call each: the first load gets no fill, the second succeeds,
    // and the show ends as skipped. If the rule for every call reached the ads, the initialization
    // or the second load would fail as well.
    FaultPlan faults = FaultPlan::Parse("*=fail:request;Ads.Load=fail:no-fill*1;Ads.Show=fail:skipped*1");
    ads.UseFaults(&faults);
    Initialized();
    ads.Load("Rewarded_Android_Coins", recorder);
    Frames(1);
    ads.Load("Rewarded_Android_Coins", recorder);
    Frames(1);
    ads.Show("Rewarded_Android_Coins", recorder);
    Frames(1);
    EXPECT_EQ(recorder.calls, (std::vector<std::string>{"load failed Rewarded_Android_Coins NO_FILL",
                                                        "loaded Rewarded_Android_Coins", "start Rewarded_Android_Coins",
                                                        "complete Rewarded_Android_Coins other"}));
}

} // namespace
