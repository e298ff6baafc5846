// The seven-step login reward on the device clock: the day of the first launch
// opens nothing, each later day offers the next step once, days without play
// skip nothing, and a collect waits for the profile before it pays.

#include "../store/StoreFixture.hpp"

#include "engine/util/PlayerPrefs.hpp"
#include "game/rewards/DailyLoginSystem.hpp"

#include <gtest/gtest.h>

namespace {

using engine::PlayerPrefs;
using namespace std::chrono;

// Each test seeds the saved values, sets the device clock through LaunchOn, and then reads the
// popup, the panels, the saved values and the held items. A relaunch is a second LaunchOn in the
// same test: PlayerPrefs carry over from one launch to the next, so the saved dates and LoginCount
// decide what the new scene offers. BuildMore adds the login system to the store's scene and
// stores it in login, which the helpers read, so they need a built scene.
class DailyLoginTest : public storetest::StoreFixture {
protected:
    void BuildMore() override {
        engine::GameObject* object = engine::GameObject::Create("DailyLogin");
        login = object->AddComponent<game::DailyLoginSystem>();
        login->invManager = hub;
        login->adItemManager = adSkipper;
        login->tomorrowTicket = warp;
        login->rewardPopup = engine::GameObject::Create("RewardPopup");
        // The popup starts hidden, so Popup() turns true only when something opens it.
        login->rewardPopup->SetActive(false);
        login->collectButton = engine::GameObject::Create("Collect")->AddComponent<engine::Button>();
        // Panels are pushed in step order, so index 0 is step 1. Acquired() looks the child up by
        // the exact spelling "Aquired"; a changed name here has to change there too.
        for (int i = 0; i < 7; ++i) {
            engine::GameObject* panel = engine::GameObject::Create("Day" + std::to_string(i + 1));
            engine::GameObject::Create("Aquired", panel);
            engine::GameObject::Create("NotAquired", panel);
            login->rewardPanels.push_back(panel);
        }
    }
    /// A launch on day `day` after 2030-03-04, once the profile is loaded.
    void LaunchOn(int day) {
        // The clock is set before the store starts, so the launch already sees the new day.
        now = storetest::StartTime() + days{day};
        StartStore();
    }
    bool Popup() const { return login->rewardPopup->activeSelf(); }
    std::vector<bool> Acquired() const {
        std::vector<bool> shown;
        for (const auto& panel : login->rewardPanels) shown.push_back(panel->FindChild("Aquired")->activeSelf());
        return shown;
    }
    // Waits for the popup to close, then runs 30 more frames so that the payment can arrive before
    // a test reads balances. A failed ASSERT here leaves only this helper, and the calling test
    // goes on.
    void Collect() {
        login->collectButton->Press();
        ASSERT_TRUE(RunUntil([this] { return !Popup(); }, 600));
        Frames(30);
    }

    game::DailyLoginSystem* login = nullptr;
};

TEST_F(DailyLoginTest, StepsFollowCollectionsOnLaterDaysOncePerDayWithRelaunches) {
    ReturningPlayer({});
    LaunchOn(0);
    EXPECT_FALSE(Popup()) << "the day of the first launch";
    EXPECT_EQ(PlayerPrefs::GetString("FirstLaunch"), "2030-03-04");
    LaunchOn(0);
    EXPECT_FALSE(Popup()) << "the first launch's day, relaunched";

    LaunchOn(1);
    ASSERT_TRUE(Popup());
    Collect();
    EXPECT_EQ(Held("COIN"), 50);
    EXPECT_EQ(PlayerPrefs::GetInt("LoginCount"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("LastLoginDate"), "2030-03-05");
    // LastLoginDate now equals the device's day, which keeps step 2 closed until a later day.
    LaunchOn(1);
    EXPECT_FALSE(Popup()) << "collected today";
    EXPECT_EQ(Acquired(), (std::vector<bool>{true, false, false, false, false, false, false}));

    // Three days without play lose nothing: the next day played offers step 2.
    LaunchOn(5);
    ASSERT_TRUE(Popup());
    Collect();
    EXPECT_EQ(Held("RUBY"), 5);
    // Step 2 pays rubies only, so the 50 coins of step 1 must be neither lost nor paid again.
    EXPECT_EQ(Held("COIN"), 50);
    EXPECT_EQ(PlayerPrefs::GetInt("LoginCount"), 2);
    EXPECT_TRUE(log.Contains("Day 2 Reward: 5 Rubies"));
}

TEST_F(DailyLoginTest, ACollectBeforeTheProfileIsLoadedKeepsTheStoredBalance) {
    // A first launch before the clock's start day lets the popup open on this very launch.
    PlayerPrefs::SetString("FirstLaunch", "2030-03-01");
    ReturningPlayer({}, 120);
    Suite().Faults().SetLatency("Economy.GetBalances", milliseconds(800));
    // The scene is loaded directly, because LaunchOn would wait for the profile and the early
    // press could not be tested.
    engine->LoadScene("Store");
    Frames(2);
    ASSERT_TRUE(Popup());
    ASSERT_FALSE(hub->IsInitialized());
    login->collectButton->Press();
    login->collectButton->Press();
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetInt("LoginCount"), 0) << "nothing is taken before the profile";
    ASSERT_TRUE(RunUntil([this] { return hub->IsInitialized() && !Popup(); }, 900));
    ASSERT_TRUE(BookingsThrough());
    // 120 stored plus 50 for step 1. A result of 50 would mean the stored balance was overwritten,
    // and 220 that both taps paid.
    EXPECT_EQ(Held("COIN"), 170);
    EXPECT_EQ(PlayerPrefs::GetInt("LoginCount"), 1) << "two taps, one step";
}

TEST_F(DailyLoginTest, TheSeventhStepGivesCoinsAWarpTicketAndTheSkinOnlyWhenNotOwned) {
    PlayerPrefs::SetString("FirstLaunch", "2030-02-01");
    // Six steps are done and the last was collected the day before, so this launch offers step 7.
    PlayerPrefs::SetString("LastLoginDate", "2030-03-03");
    PlayerPrefs::SetInt("LoginCount", 6);
    ReturningPlayer({}, 0, 0, {"SKIN_3_RED_FROG"});
    LaunchOn(0);
    ASSERT_TRUE(Popup());
    EXPECT_EQ(Acquired(), (std::vector<bool>{true, true, true, true, true, true, false}));
    Collect();
    ASSERT_TRUE(RunUntil([this] { return HeldInstances("WARP_TICKET") == 1; }, 600));
    Frames(60);
    EXPECT_EQ(Held("COIN"), 200);
    // The player owned the skin from the start, so the count stays at one; a second grant would
    // make it two.
    EXPECT_EQ(HeldInstances("SKIN_3_RED_FROG"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LoginCount"), 7);

    LaunchOn(3);
    EXPECT_FALSE(Popup()) << "all seven collected";
    EXPECT_EQ(Acquired(), std::vector<bool>(7, true));
}

} // namespace
