// How the in-process transport behaves like a network: later frames, latency,
// injected failures of every kind, and the typed exceptions they become.

#include "../ServicesFixture.hpp"

#include "services/analytics/AnalyticsException.hpp"
#include "services/auth/AuthenticationException.hpp"
#include "services/cloudcode/CloudCodeException.hpp"
#include "services/cloudsave/CloudSaveException.hpp"
#include "services/economy/EconomyException.hpp"
#include "services/leaderboards/LeaderboardsException.hpp"

using namespace services;
using servicestest::Is;
using servicestest::MessageOf;
using servicestest::ServicesFixture;

namespace {

class TransportTest : public ServicesFixture {};

TEST_F(TransportTest, ACallCompletesOnALaterFrameAndReachesTheBackendThen) {
    StartSignedIn();
    // This player signs in on the backend directly, past the transport. Its reads need no frames,
    // so they show what the backend holds at that very moment.
    std::string token = Backend().SignInAnonymously(std::nullopt).sessionToken; // a second player, to look
    std::string playerId = Suite().Authentication().PlayerId();

    engine::Task<void> save = Suite().CloudSave().SavePublic({{"PlayerSkinOnDeath", "frog_green_0"}});
    EXPECT_FALSE(save.IsCompleted()) << "never completes inside the call";
    // An empty key list asks for all public data, so an empty answer means that nothing at all was
    // stored yet.
    EXPECT_TRUE(Backend().LoadPublicData(token, playerId, {}).empty()) << "not arrived yet";
    EXPECT_EQ(FramesUntilDone(save), 1);
    save.Result();
    EXPECT_EQ(Backend().LoadPublicData(token, playerId, {}).at("PlayerSkinOnDeath"), "frog_green_0");
}

TEST_F(TransportTest, InjectedLatencyDelaysTheCallByThatMuchTime) {
    StartSignedIn();
    // Latency is set by operation name, service and method joined by a dot, so it holds for Load
    // and leaves Save at its usual single frame.
    Suite().Faults().SetLatency("CloudSave.Load", std::chrono::milliseconds(500));
    engine::Task<std::map<std::string, std::string>> load = Suite().CloudSave().Load({"A"});
    int frames = FramesUntilDone(load);
    // 500 ms at 60 frames per second, after the one frame every call takes.
    EXPECT_GE(frames, 30);
    // 500 ms are 30 frames and the usual frame makes 31. The bounds leave a little room on both
    // sides for rounding.
    EXPECT_LE(frames, 33);
    EXPECT_EQ(FramesUntilDone(Suite().CloudSave().Save({{"A", "1"}})), 1) << "other operations are not delayed";
}

TEST_F(TransportTest, CallsBeforeTheServicesStartFail) {
    // The call returns a task as usual, and the error arrives through that task, not as an
    // exception thrown at the caller.
    engine::Task<void> early = Suite().Authentication().SignInAnonymously();
    std::exception_ptr error = FailureOf(early);
    ASSERT_TRUE(Is<RequestFailedException>(error));
    EXPECT_EQ(static_cast<int>(RequestFailedException::ServicesNotInitialized),
              [&] {
                  try {
                      std::rethrow_exception(error);
                  } catch (const RequestFailedException& e) {
                      return e.ErrorCode();
                  }
              }());
    // Without a count the fault is used up by one call. The same suite can then be initialized
    // again, so a failed start is not final.
    Suite().Faults().FailNext("Services.Initialize", FaultKind::RequestFailed);
    EXPECT_TRUE(Is<RequestFailedException>(FailureOf(Suite().Initialize())));
    EXPECT_FALSE(Suite().IsInitialized());
    Await(Suite().Initialize());
    EXPECT_TRUE(Suite().IsInitialized());
    Await(Suite().Authentication().SignInAnonymously());
}

// One row of the table below: the fault to inject, the call it should hit and a check on the
// resulting error. The call is stored as a function because it must not start until the fault is
// in place.
struct InjectedCase {
    // Has to name the operation that the call really makes. Otherwise the fault is not used and
    // the row fails.
    const char* operation;
    FaultKind kind;
    std::function<engine::Task<void>(ServiceSuite&)> call;
    std::function<bool(const std::exception_ptr&)> expected;
    // Shown as the trace text, so a failing check tells which row it belongs to.
    const char* expectation;
};

// Turns a task with a result into one without, so that it fits the table. Awaiting passes a
// failure on to the outer task, and taking the task by value keeps it alive in the coroutine while
// it waits.
engine::Task<void> Drop(engine::Task<std::map<std::string, std::string>> t) { co_await t; }
template <typename T>
engine::Task<void> Ignore(engine::Task<T> t) {
    co_await t;
}

TEST_F(TransportTest, EachInjectedFailureBecomesItsServicesException) {
    StartSignedIn();
    // Builds a check for one reason: a CloudSaveException with another reason fails it, as does
    // any other type. The error must not be null when it is rethrown, which the loop asserts
    // before it runs a check.
    auto cloudSaveReason = [](CloudSaveErrorReason reason) {
        return [reason](const std::exception_ptr& e) {
            try {
                std::rethrow_exception(e);
            } catch (const CloudSaveException& x) {
                return x.Reason() == reason;
            } catch (...) {
                return false;
            }
        };
    };
    auto save = [](ServiceSuite& s) { return s.CloudSave().Save({{"K", "v"}}); };
    auto load = [](ServiceSuite& s) { return Drop(s.CloudSave().Load({"K"})); };
    // Most kinds turn into the exception of the service that was called. RequestFailed and
    // Unauthorized are expected as the general RequestFailedException, and the RequestFailed row
    // also checks that it is not a CloudSaveException.
    const InjectedCase cases[] = {
        {"CloudSave.Save", FaultKind::Validation, save, Is<CloudSaveValidationException>, "store validation"},
        {"CloudSave.Save", FaultKind::RateLimited, save, Is<CloudSaveRateLimitedException>, "store rate limit"},
        {"CloudSave.Load", FaultKind::Failure, load, cloudSaveReason(CloudSaveErrorReason::Other), "other store failure"},
        {"CloudSave.Load", FaultKind::RequestFailed, load,
         [](const std::exception_ptr& e) { return Is<RequestFailedException>(e) && !Is<CloudSaveException>(e); },
         "not the store's own"},
        {"Leaderboards.GetPlayerScore", FaultKind::NotFound,
         [](ServiceSuite& s) { return Ignore(s.Leaderboards().GetPlayerScore("Debug")); },
         [](const std::exception_ptr& e) {
             // The text is checked too, since the type alone would not tell a missing entry from
             // other leaderboard failures.
             return Is<LeaderboardsException>(e) &&
                    MessageOf(e).find("Leaderboard entry could not be found") != std::string::npos;
         },
         "entry not found"},
        {"Economy.MakeVirtualPurchase", FaultKind::Refused,
         [](ServiceSuite& s) { return Ignore(s.Economy().MakeVirtualPurchase("BUY_REPLACE_AD")); },
         [](const std::exception_ptr& e) {
             try {
                 std::rethrow_exception(e);
             } catch (const EconomyException& x) {
                 // A refusal by the economy service is expected as too low a balance, the same
                 // reason the backend gives for a purchase the player cannot afford.
                 return x.Reason() == EconomyExceptionReason::InsufficientBalance;
             } catch (...) {
                 return false;
             }
         },
         "economy refusal"},
        {"Authentication.LinkWithApple", FaultKind::AlreadyLinked,
         [](ServiceSuite& s) { return s.Authentication().LinkWithApple("token"); },
         [](const std::exception_ptr& e) {
             try {
                 std::rethrow_exception(e);
             } catch (const AuthenticationException& x) {
                 return x.Code() == AuthenticationErrorCode::AccountAlreadyLinked;
             } catch (...) {
                 return false;
             }
         },
         "already linked"},
        {"CloudCode.CallEndpoint", FaultKind::NotFound,
         [](ServiceSuite& s) { return Ignore(s.CloudCode().CallEndpoint("ReturnServerTime", nlohmann::json::object())); },
         Is<CloudCodeException>, "function not found"},
        {"Analytics.Flush", FaultKind::Unauthorized, [](ServiceSuite& s) { return s.Analytics().Flush(); },
         Is<RequestFailedException>, "unauthorized"},
    };
    for (const InjectedCase& c : cases) {
        SCOPED_TRACE(c.expectation);
        Suite().Faults().FailNext(c.operation, c.kind);
        std::exception_ptr error = FailureOf(c.call(Suite()));
        // Stops here when the call succeeded, because the checks below rethrow the error and need
        // one to be there.
        ASSERT_TRUE(error);
        EXPECT_TRUE(c.expected(error)) << MessageOf(error);
        EXPECT_NE(MessageOf(error).find("injected"), std::string::npos);
        // The repeated call may still fail for a real reason, such as a player without a
        // leaderboard entry or enough coins. So the check looks for the injected text and does not
        // demand success.
        std::exception_ptr next = FailureOf(c.call(Suite()));
        EXPECT_TRUE(!next || MessageOf(next).find("injected") == std::string::npos) << "a one-off fault hits one call";
    }
}

TEST_F(TransportTest, ACallStoppedByAFaultNeverReachesTheBackend) {
    StartSignedIn();
    // The count of 2 covers both saves below. The load is another operation and passes, which lets
    // it show that neither value was written.
    Suite().Faults().FailNext("CloudSave.Save", FaultKind::RequestFailed, 2);
    EXPECT_TRUE(FailureOf(Suite().CloudSave().Save({{"K", "1"}})));
    EXPECT_TRUE(FailureOf(Suite().CloudSave().Save({{"K", "2"}})));
    EXPECT_TRUE(Await(Suite().CloudSave().Load({"K"})).empty());
    Await(Suite().CloudSave().Save({{"K", "3"}}));
    EXPECT_EQ(Await(Suite().CloudSave().Load({"K"})).at("K"), "3");
}

TEST_F(TransportTest, TheBackendsOwnErrorsKeepTheirKinds) {
    // A refill of 0.001 per second is one request in 1000 seconds, so the allowance of four does
    // not grow back during the test. Both values are set before the suite is first used.
    settings.storeBurst = 4;
    settings.storeRequestsPerSecond = 0.001;
    StartSignedIn();
    ServiceSuite& s = Suite();
    // The save is refused for its key, but it reached the backend and used up one of the four
    // store requests.
    EXPECT_TRUE(Is<CloudSaveValidationException>(FailureOf(s.CloudSave().Save({{"not a key", "v"}}))));
    std::exception_ptr missing = FailureOf(s.Leaderboards().GetPlayerScore("friday_leaderboard_buckets"));
    ASSERT_TRUE(Is<LeaderboardsException>(missing));
    EXPECT_NE(MessageOf(missing).find("Leaderboard entry could not be found"), std::string::npos);
    EXPECT_TRUE(Is<LeaderboardsException>(FailureOf(s.Leaderboards().GetPlayerScore("no_such_board"))));
    std::exception_ptr poor = FailureOf(s.Economy().MakeVirtualPurchase("BUY_SKIN_3_RED_FROG"));
    try {
        std::rethrow_exception(poor);
    } catch (const EconomyException& e) {
        EXPECT_EQ(e.Reason(), EconomyExceptionReason::InsufficientBalance);
        // The general error code carries the same number as the typed reason, so code that catches
        // the base type can still tell the cause.
        EXPECT_EQ(e.ErrorCode(), int(EconomyExceptionReason::InsufficientBalance));
    }
    EXPECT_TRUE(Is<CloudCodeException>(FailureOf(s.CloudCode().CallEndpoint("Nope", nlohmann::json::object()))));
    EXPECT_TRUE(Is<AnalyticsException>(FailureOf(s.Analytics().RecordEvent("bad name"))));
    // Burst of 4: three more store calls pass (one was used above), then the limit.
    for (int i = 0; i < 3; ++i) Await(s.CloudSave().Save({{"K", "v"}}));
    // Load draws on the same allowance as Save: one refused save and three good ones make four,
    // and this is the fifth. The leaderboard, economy and other calls in between did not count.
    EXPECT_TRUE(Is<CloudSaveRateLimitedException>(FailureOf(s.CloudSave().Load({"K"}))));
    // Signed out, every call fails as a request failure, not the store's own.
    s.Authentication().SignOut();
    // The allowance is still used up at this point, yet the error is not the rate limit, so the
    // missing session is what gets reported.
    std::exception_ptr signedOut = FailureOf(s.CloudSave().Load({"K"}));
    EXPECT_TRUE(Is<RequestFailedException>(signedOut));
    EXPECT_FALSE(Is<CloudSaveException>(signedOut));
}

} // namespace
