// A call belongs to the player it was made for: one that waits on the network
// while the device signs another player in never runs as that other player.

#include "../ServicesFixture.hpp"

#include "services/core/ServiceException.hpp"

using namespace services;
using servicestest::Is;
using servicestest::ServicesFixture;

namespace {

class SessionBindingTest : public ServicesFixture {
protected:
    /// Signs the device's player out and a new player in, while slow calls wait.
    std::string SwitchToANewPlayer() {
        Suite().Authentication().SignOut(true);
        Await(Suite().Authentication().SignInAnonymously());
        return Suite().Authentication().PlayerId();
    }
    static bool IsUnauthorized(const std::exception_ptr& error) {
        if (!error) return false;
        try {
            std::rethrow_exception(error);
        } catch (const RequestFailedException& e) {
            return e.ErrorCode() == RequestFailedException::Unauthorized;
        } catch (...) {
            return false;
        }
    }
};

TEST_F(SessionBindingTest, ASlowSaveNeverWritesIntoTheNextPlayersData) {
    StartSignedIn();
    const std::string first = Suite().Authentication().PlayerId();
    Suite().Faults().SetLatency("CloudSave.Save", std::chrono::milliseconds(500));
    engine::Task<void> save = Suite().CloudSave().Save({{"coins", "120"}});

    const std::string second = SwitchToANewPlayer();
    ASSERT_NE(second, first);
    ASSERT_FALSE(save.IsCompleted()) << "the switch must happen while the save waits";

    std::exception_ptr error = FailureOf(save);
    EXPECT_TRUE(IsUnauthorized(error)) << "the first player's session has ended, so its call is refused";
    EXPECT_TRUE(Await(Suite().CloudSave().Load({"coins"})).empty()) << "nothing was written for the second player";
}

TEST_F(SessionBindingTest, ACallMadeWhileNobodyIsSignedInStaysRefused) {
    Await(Suite().Initialize());
    Suite().Faults().SetLatency("CloudSave.Save", std::chrono::milliseconds(500));
    engine::Task<void> save = Suite().CloudSave().Save({{"coins", "120"}});
    Await(Suite().Authentication().SignInAnonymously());
    ASSERT_FALSE(save.IsCompleted());

    EXPECT_TRUE(IsUnauthorized(FailureOf(save)));
    EXPECT_TRUE(Await(Suite().CloudSave().Load({"coins"})).empty());
}

TEST_F(SessionBindingTest, TheSamePlayerSignedInAgainKeepsItsCallsWorking) {
    StartSignedIn();
    const std::string player = Suite().Authentication().PlayerId();
    Suite().Faults().SetLatency("CloudSave.Save", std::chrono::milliseconds(500));
    engine::Task<void> save = Suite().CloudSave().Save({{"coins", "120"}});

    Suite().Authentication().SignOut(); // keeps the device's sign-in: the same player comes back
    Await(Suite().Authentication().SignInAnonymously());
    ASSERT_EQ(Suite().Authentication().PlayerId(), player);
    ASSERT_FALSE(save.IsCompleted());

    Await(save);
    EXPECT_EQ(Await(Suite().CloudSave().Load({"coins"})).at("coins"), "120");
}

} // namespace
