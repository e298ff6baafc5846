// The wallet's coin and ruby totals: the balance load and its retries, and saves that
// never replace a stored balance with a total counted from an unknown one.

#include "ProfileFixture.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace {

using profiletest::ProfileFixture;
using namespace std::chrono_literals;

class WalletTest : public ProfileFixture {
protected:
    /// Frames from the first line containing `from` to the first containing `to`.
    int FramesBetween(const std::string& from, const std::string& to) const { return frameOf(to) - frameOf(from); }
    /// Runs frames until a line containing `text` is logged; remembers the frame.
    bool RunUntilLogged(const std::string& text, int maxFrames = 600) {
        // Looks at the log before each frame, so a line that is already there costs no frame.
        for (int i = 0; i < maxFrames; ++i) {
            if (log.Contains(text)) return true;
            Frames(1);
            ++frame_;
            for (const auto& e : log.Entries()) {
                // Only the first sighting is kept, so a message repeated word for word keeps its
                // earliest frame.
                if (!seenAt_.count(e.message)) seenAt_[e.message] = frame_;
            }
        }
        return log.Contains(text);
    }
    int frameOf(const std::string& text) const {
        for (const auto& [message, frame] : seenAt_) {
            if (message.find(text) != std::string::npos) return frame;
        }
        return -1;
    }

    // Counts only the frames run by RunUntilLogged, so lines logged during other frames get no
    // exact frame here.
    int frame_ = 0;
    std::map<std::string, int> seenAt_;
};

TEST_F(WalletTest, EmptyAnswersAreRetriedAtOnceThenTheLoadFails) {
    // An economy without currencies answers every balance request with nothing.
    const TempFolder folder("no-currencies");
    const std::filesystem::path file = folder / "economy.json";
    std::ofstream(file) << R"({"currencies": [], "inventoryItems": [], "virtualPurchases": []})";
    server::BackendSettings noCurrencies = settings;
    noCurrencies.economyFile = file;
    services::InProcessServiceSuite emptyEconomy(std::make_shared<server::Backend>(noCurrencies),
                                             std::make_unique<services::MemorySessionStore>());
    platform.Install<services::ServiceSuite>(&emptyEconomy);

    LoadProfileScene();
    bool failed = RunUntilLogged("Failed to fetch currency balances after multiple attempts.");
    // Put back before the ASSERT, which may leave the test: the other suite is a local object, and
    // the platform must not keep a pointer to it once it is gone.
    platform.Install<services::ServiceSuite>(&Suite());
    ASSERT_TRUE(failed) << ::testing::PrintToString(log.Messages());

    EXPECT_EQ(log.Count("No balances were returned. Retrying..."), 3);
    // Three requests of a frame or two each: no 1000 ms wait (60 frames) between them.
    EXPECT_LT(FramesBetween("Inventory loaded successfully.", "Failed to fetch currency balances"), 20);
    EXPECT_FALSE(hub->GetWallet().BalancesLoaded());
}

TEST_F(WalletTest, FailedAttemptsWaitASecondBetweenThem) {
    ReturningPlayer({}, 245, 30);
    Suite().Faults().FailAlways("Economy.GetBalances", services::FaultKind::Failure);
    LoadProfileScene();
    ASSERT_TRUE(RunUntilLogged("Failed to fetch currency balances after multiple attempts."));
    for (int attempt = 1; attempt <= 3; ++attempt) {
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Economy error on attempt " + std::to_string(attempt) + ": 50000 - "))
            << attempt;
    }
    // Three attempts have two waits of 1000 ms between them, which is 120 frames at 60 a second.
    EXPECT_GE(FramesBetween("Economy error on attempt 1", "Failed to fetch currency balances"), 120);
    // The stored 245 was never read, so the local total still counts from 0.
    EXPECT_EQ(hub->GetWallet().Coins(), 0);
    EXPECT_EQ(TextOf(hub->GetWallet().CoinsUIText), "-") << "the texts stay as they were";
}

TEST_F(WalletTest, ARewardAfterAFailedBalanceLoadIsAddedToTheStoredBalance) {
    ReturningPlayer({}, 245, 30);
    Suite().Faults().FailAlways("Economy.GetBalances", services::FaultKind::RequestFailed);
    StartProfile();
    ASSERT_TRUE(RunUntilLogged("Failed to fetch currency balances after multiple attempts."));
    // This kind of failure is logged as unexpected rather than as an economy error, but it also
    // gets three attempts.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unexpected error on attempt 3: "));

    hub->GetWallet().AddCoins(4); // coins of a run
    Await(hub->GetWallet().AddCoinsReward(50));
    Await(hub->GetWallet().AddRubiesReward(100));
    // The balance is unknown, so the total counts from 0: 4 + 50 = 54. Writing that as the balance
    // would destroy the stored 245.
    EXPECT_EQ(hub->GetWallet().Coins(), 54) << "the local total keeps the reward";
    EXPECT_EQ(TextOf(hub->GetWallet().CoinsUIText), "54");
    Frames(240);
    EXPECT_EQ(Held("COIN"), 245) << "nothing is written while the stored balance cannot be read";
    EXPECT_EQ(Held("RUBY"), 30);

    // The bookings add what was earned to the stored balance: nothing is written over, nothing lost.
    Suite().Faults().Clear();
    ASSERT_TRUE(BookingsThrough());
    // 245 + 54 = 299 coins and 30 + 100 = 130 rubies: once the service answers, the earnings are
    // added to what it holds.
    EXPECT_EQ(Held("COIN"), 299);
    EXPECT_EQ(Held("RUBY"), 130);
}

TEST_F(WalletTest, ARewardDuringASlowLoadIsAddedToTheStoredBalance) {
    ReturningPlayer({}, 245, 30);
    // 1500 ms is about 90 frames, so the reward, the coin and the 10 frames below all come before
    // the answer.
    Suite().Faults().SetLatency("Economy.GetBalances", 1500ms);
    StartProfile();
    ASSERT_FALSE(hub->GetWallet().BalancesLoaded()) << "the profile is loaded before the balances";

    engine::Task<void> reward = hub->GetWallet().AddRubiesReward(100);
    hub->GetWallet().AddCoins(3); // a coin taken while the answer is on its way
    Frames(10);
    EXPECT_TRUE(reward.IsCompleted()) << "booked at once";
    EXPECT_EQ(Held("RUBY"), 30) << "the booking waits for the load that reads the balance";

    ASSERT_TRUE(RunUntil([this] { return hub->GetWallet().BalancesLoaded(); }));
    ASSERT_TRUE(BookingsThrough());
    EXPECT_EQ(hub->GetWallet().Rubies(), 130);
    // 245 + 3 = 248: the loaded balance is added to what was collected meanwhile and does not
    // replace it.
    EXPECT_EQ(hub->GetWallet().Coins(), 248);
    EXPECT_EQ(TextOf(hub->GetWallet().RubiesUIText), "130");
    EXPECT_EQ(Held("RUBY"), 130);
    EXPECT_EQ(Held("COIN"), 245) << "collected coins reach the service only with a coin save";

    // The coin taken during the load was only in the local total until this call books it.
    Await(hub->GetWallet().SaveCoinsIntoCloud());
    ASSERT_TRUE(BookingsThrough());
    EXPECT_EQ(Held("COIN"), 248);
}

TEST_F(WalletTest, AReloadDuringARewardSaveLoadsTheRewardedBalance) {
    ReturningPlayer({}, 245, 30);
    StartProfile();
    ASSERT_TRUE(RunUntil([this] { return hub->GetWallet().BalancesLoaded(); }));
    // 6000 ms is about 360 frames, so after the 30 frames below the reward's save is still under
    // way when the scene is loaded again. The wait after the reload therefore allows 900 frames.
    Suite().Faults().SetLatency("Economy.SetBalance", 6000ms);
    Await(hub->GetWallet().AddRubiesReward(100));
    Frames(30);
    LoadProfileScene(); // the reload, with the reward's save still on its way
    ASSERT_TRUE(RunUntil([this] { return hub->IsInitialized() && hub->GetWallet().BalancesLoaded(); }, 900));
    EXPECT_EQ(hub->GetWallet().Rubies(), 130) << "the new scene reads the balance once the reward is in";
    Suite().Faults().Clear();
    hub->GetWallet().AddRubies(5);
    Await(hub->GetWallet().SaveRubiesIntoCloud());
    ASSERT_TRUE(BookingsThrough());
    // 30 + 100 + 5 = 135; a total counted from the balance before the reward would have ended at
    // 35.
    EXPECT_EQ(Held("RUBY"), 135) << "a later save never writes the old balance back over the reward";
}

TEST_F(WalletTest, RemovingCoinsSavesTheLowerTotal) {
    ReturningPlayer({}, 245, 30);
    StartProfile();
    ASSERT_TRUE(RunUntil([this] { return hub->GetWallet().BalancesLoaded(); }));
    Await(hub->GetWallet().RemoveCoins(50));
    EXPECT_EQ(TextOf(hub->GetWallet().CoinsUIText), "195");
    // The label shows the lower total as soon as the call is done, but the service is checked only
    // after the bookings have gone through.
    ASSERT_TRUE(BookingsThrough());
    EXPECT_EQ(Held("COIN"), 195);
    Await(hub->GetWallet().RemoveRubies(10));
    ASSERT_TRUE(BookingsThrough());
    EXPECT_EQ(Held("RUBY"), 20);
}

} // namespace
