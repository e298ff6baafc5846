// A call belongs to the player it was made for, over either transport: one
// that waits while the device signs another player in never runs as that
// other player, and one whose player comes back keeps working.

#include "../TransportsFixture.hpp"

#include "services/core/ServiceException.hpp"

using namespace services;
using servicestest::TransportKind;

namespace {

// Runs each test below once per transport. The tests make a call wait with an injected latency,
// change who is signed in meanwhile, and then look at how the call ended.
class SessionBindingTest : public servicestest::TransportsFixture {
protected:
    // An exception_ptr can't be inspected directly, so it is rethrown and caught by type. No
    // error, another exception type or another code all count as not unauthorized.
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

INSTANTIATE_TEST_SUITE_P(Transports, SessionBindingTest,
                         ::testing::Values(TransportKind::InProcess, TransportKind::Http), servicestest::TransportName);

TEST_P(SessionBindingTest, ASlowSaveNeverWritesIntoTheNextPlayersData) {
    ClientServiceSuite& device = SignedInDevice();
    const std::string first = device.Authentication().PlayerId();
    // The latency has to be set before the call is made; it holds the save open long enough for
    // the sign-out and the new sign-in.
    device.Faults().SetLatency("CloudSave.Save", std::chrono::milliseconds(500));
    engine::Task<void> save = device.CloudSave().Save({{"coins", "120"}});

    // After this sign-out the anonymous sign-in has to yield a new player; the check on the id
    // below guards that, since the test would prove nothing with the same one.
    device.Authentication().SignOut(true);
    Await(device.Authentication().SignInAnonymously());
    ASSERT_NE(device.Authentication().PlayerId(), first);
    ASSERT_FALSE(save.IsCompleted()) << "the switch must happen while the save waits";

    std::exception_ptr error = FailureOf(save);
    EXPECT_TRUE(IsUnauthorized(error)) << "the first player's session has ended, so its call is refused";
    EXPECT_TRUE(Await(device.CloudSave().Load({"coins"})).empty()) << "nothing was written for the second player";
}

TEST_P(SessionBindingTest, ACallMadeWhileNobodyIsSignedInStaysRefused) {
    ClientServiceSuite& device = NewDevice();
    // Initialized but not signed in, so the save below is made with no player to belong to.
    Await(device.Initialize());
    device.Faults().SetLatency("CloudSave.Save", std::chrono::milliseconds(500));
    engine::Task<void> save = device.CloudSave().Save({{"coins", "120"}});
    Await(device.Authentication().SignInAnonymously());
    ASSERT_FALSE(save.IsCompleted());

    EXPECT_TRUE(IsUnauthorized(FailureOf(save)));
    // The refusal alone isn't enough: the player who signed in during the wait must also have no
    // coins stored.
    EXPECT_TRUE(Await(device.CloudSave().Load({"coins"})).empty());
}

TEST_P(SessionBindingTest, TheSamePlayerSignedInAgainKeepsItsCallsWorking) {
    ClientServiceSuite& device = SignedInDevice();
    const std::string player = device.Authentication().PlayerId();
    device.Faults().SetLatency("CloudSave.Save", std::chrono::milliseconds(500));
    engine::Task<void> save = device.CloudSave().Save({{"coins", "120"}});

    device.Authentication().SignOut(); // keeps the device's sign-in: the same player comes back
    Await(device.Authentication().SignInAnonymously());
    ASSERT_EQ(device.Authentication().PlayerId(), player);
    ASSERT_FALSE(save.IsCompleted());

    // Await comes before the load, so the value read back is the one written by the call that
    // outlived the sign-out.
    Await(save);
    EXPECT_EQ(Await(device.CloudSave().Load({"coins"})).at("coins"), "120");
}

} // namespace
