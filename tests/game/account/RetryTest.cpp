// The game's one retry loop: attempts and waits, the lines it logs, which
// failures it counts, answers that are no answers, a change of player, a newer
// operation taking over, and a growing wait for an operation without a limit.

#include "services/ServicesFixture.hpp"

#include "game/account/Retry.hpp"
#include "services/Services.hpp"
#include "services/cloudsave/CloudSaveException.hpp"
#include "services/leaderboards/LeaderboardsException.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using game::CountedFailures;
using game::RetryEnd;
using game::RetryNow;
using game::RetryPolicy;
using game::RetryResult;
using game::RunWithRetry;

// Runs the retry loop against scripted attempts. The number and spacing of the recorded frames
// show how often it tried and how long it waited.
class RetryTest : public servicestest::ServicesFixture {
protected:
    RetryTest() { platform.Install<services::ServiceSuite>(&Suite()); }
    // Unfinished attempts hold a pointer to this fixture, so the engine goes while the fixture
    // still stands.
    ~RetryTest() override { engine.reset(); }

    /// An attempt that fails with each of `failures` in turn, then answers 7;
    /// the frame of each attempt is kept.
    std::function<engine::Task<int>()> Attempts(std::vector<std::function<void()>> failures) {
        // Shared, because a std::function may be copied and each attempt is a new call; all of
        // them have to take from one and the same list.
        auto left = std::make_shared<std::vector<std::function<void()>>>(std::move(failures));
        auto frames = frames_;
        // The lambda is a coroutine, and its captures live in the function object, not in the
        // coroutine. The function object has to outlive each attempt it started.
        return [left, frames, this]() -> engine::Task<int> {
            // Noted before the first wait, so the entry is the frame in which the attempt starts.
            frames->push_back(engine->time().frameCount);
            co_await engine::NextFrame();
            if (!left->empty()) {
                // Copied out and erased before the call: the call throws, so nothing after it
                // would run and the same failure would come again.
                auto fail = left->front();
                left->erase(left->begin());
                fail();
            }
            co_return 7;
        };
    }
    static std::function<void()> Throw(std::exception_ptr e) {
        return [e] { std::rethrow_exception(e); };
    }
    // Request() and Store() differ in their exception type, which is what CountedFailures goes by.
    static std::exception_ptr Request() {
        return std::make_exception_ptr(services::RequestFailedException(services::RequestFailedException::NetworkError, "no network"));
    }
    static std::exception_ptr Store() { return std::make_exception_ptr(services::CloudSaveFailedException("store down")); }

    // A delay of 1000 ms and three lines with places to fill. {0} is the number of the attempt;
    // {1} is the detail in the success line, the error's message in the failure line and the count
    // in the last one, as in "Gave up after 3.".
    RetryPolicy Policy(int maxRetries, CountedFailures counts = CountedFailures::Any) {
        return RetryPolicy{maxRetries, 1000, counts, {"Done on attempt {0}. {1}", "Attempt {0} failed: {1}", "Gave up after {1}."},
                           "detail", "the test operation"};
    }

    // One shared list for the fixture and its attempts. Tests empty it with clear() between two
    // runs instead of replacing it, so both sides keep the same list.
    std::shared_ptr<std::vector<std::int64_t>> frames_ = std::make_shared<std::vector<std::int64_t>>();
};

TEST_F(RetryTest, WaitsTheDelayBetweenAttemptsAndNoneAfterTheLast) {
    // The limit counts all attempts, the first included: 3 means three tries, not one try and
    // three more.
    auto running = RunWithRetry<int>(Policy(3), Attempts({Throw(Request()), Throw(Request()), Throw(Request())}));
    RetryResult<int> result = Await(running);
    EXPECT_EQ(result.end, RetryEnd::GaveUp);
    EXPECT_EQ(result.attempts, 3);
    EXPECT_EQ(result.failure, "no network");
    ASSERT_EQ(frames_->size(), 3u);
    // 1000 ms at 60 frames a second, plus the frame each attempt takes.
    EXPECT_NEAR(double((*frames_)[1] - (*frames_)[0]), 61.0, 2.0);
    EXPECT_NEAR(double((*frames_)[2] - (*frames_)[1]), 61.0, 2.0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attempt 1 failed: no network"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Attempt 3 failed: no network"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Gave up after 3."));
}

TEST_F(RetryTest, ASuccessLogsItsAttemptAndDetail) {
    auto running = RunWithRetry<int>(Policy(3), Attempts({Throw(Request())}));
    RetryResult<int> result = Await(running);
    EXPECT_EQ(result.end, RetryEnd::Succeeded);
    EXPECT_EQ(result.value, 7);
    EXPECT_EQ(result.attempts, 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Done on attempt 2. detail"));
}

TEST_F(RetryTest, AFailureItDoesNotCountEndsItAtOnce) {
    // Just store failures count here. The first failure is retried, the second is a failed request
    // and ends the loop, which makes two attempts although three were allowed.
    auto running = RunWithRetry<int>(Policy(3, CountedFailures::CloudStore), Attempts({Throw(Store()), Throw(Request())}));
    std::exception_ptr error = FailureOf(running);
    ASSERT_TRUE(error);
    EXPECT_EQ(frames_->size(), 2u);
    // The failure reaches the caller as the exception it was, with its type kept, and not as a
    // RetryResult.
    EXPECT_THROW(std::rethrow_exception(error), services::RequestFailedException);

    frames_->clear();
    auto both = RunWithRetry<int>(Policy(3, CountedFailures::CloudStoreOrRequest), Attempts({Throw(Store()), Throw(Request())}));
    EXPECT_EQ(Await(both).value, 7);
}

// With a limit of 0 the operation is not called at all. The result is still GaveUp, but the
// closing line is left out as well.
TEST_F(RetryTest, NoAttemptAtAllWithoutRetries) {
    auto running = RunWithRetry<int>(Policy(0), Attempts({}));
    EXPECT_EQ(Await(running).end, RetryEnd::GaveUp);
    EXPECT_TRUE(frames_->empty());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Gave up"));
}

TEST_F(RetryTest, AnAnswerThatIsNoAnswerTriesAgainAtOnceWithItsOwnLine) {
    RetryPolicy retry = Policy(3);
    retry.lines.before = "Attempt {0} starts";
    auto running = RunWithRetry<int>(retry, Attempts({[] { throw RetryNow("Empty answer.", RetryNow::Level::Warning); }}));
    EXPECT_EQ(Await(running).value, 7);
    ASSERT_EQ(frames_->size(), 2u);
    // One frame goes to the attempt itself and one is leeway; with the usual delay the gap would
    // be about 61.
    EXPECT_LE((*frames_)[1] - (*frames_)[0], 2) << "no wait";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Empty answer."));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "Attempt 1 failed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Attempt 2 starts"));
}

TEST_F(RetryTest, AFailureLineCanDependOnTheFailure) {
    RetryPolicy retry = Policy(2);
    // In this line {1} is the delay in seconds, so 1000 ms is logged as 1.
    retry.lines.retrying = "Retrying in {1} seconds...";
    // Takes the place of the fixed failure line and receives the attempt's number, here 1, with
    // the exception.
    retry.describeFailure = [](int n, const std::exception_ptr& e) {
        return "kind " + std::to_string(n) + ": " + engine::DescribeException(e);
    };
    auto running = RunWithRetry<int>(retry, Attempts({Throw(Store())}));
    Await(running);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kind 1: store down"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Retrying in 1 seconds..."));
}

TEST_F(RetryTest, AnotherPlayerSigningInStopsIt) {
    StartSignedIn();
    auto running = RunWithRetry<int>(Policy(3), Attempts({Throw(Request()), Throw(Request())}));
    // The attempt fails after one frame, so after three the loop is in its delay. The change of
    // player happens there and is noticed before a second attempt.
    Frames(3);
    Suite().Authentication().SignOut(true);
    Await(Suite().Authentication().SignInAnonymously());
    EXPECT_EQ(Await(running).end, RetryEnd::PlayerChanged);
    EXPECT_EQ(frames_->size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Stopped retrying the test operation"));

    frames_->clear();
    RetryPolicy nobodys = Policy(3);
    // Work that belongs to no player leaves out this check, and the same change of player then
    // goes by without effect.
    nobodys.forThePlayer = false;
    auto date = RunWithRetry<int>(nobodys, Attempts({Throw(Request())}));
    Frames(3);
    Suite().Authentication().SignOut(true);
    Await(Suite().Authentication().SignInAnonymously());
    EXPECT_EQ(Await(date).value, 7) << "what belongs to nobody goes on";
}

TEST_F(RetryTest, ANewerOperationTakesOverBeforeTheNextAttempt) {
    auto wanted = std::make_shared<bool>(true);
    RetryPolicy retry = Policy(3);
    // The flag is shared with the policy, so the test can turn it while the loop is running.
    retry.stillWanted = [wanted] { return *wanted; };
    retry.supersededLine = "A newer one goes on.";
    auto running = RunWithRetry<int>(retry, Attempts({Throw(Request()), Throw(Request())}));
    Frames(3);
    *wanted = false;
    EXPECT_EQ(Await(running).end, RetryEnd::Superseded);
    EXPECT_EQ(frames_->size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "A newer one goes on."));
}

TEST_F(RetryTest, AnUnlimitedOperationWaitsLongerAfterEachFailure) {
    RetryPolicy retry = Policy(RetryPolicy::Unlimited);
    // Replaces the fixed delay: 500, 1000, 1500 and 2000 ms after the first to fourth failure.
    retry.delayAfter = [](int failures) { return 500 * failures; };
    auto running = RunWithRetry<int>(retry, Attempts({Throw(Request()), Throw(Request()), Throw(Request()), Throw(Request())}));
    EXPECT_EQ(Await(running).attempts, 5);
    ASSERT_EQ(frames_->size(), 5u);
    for (std::size_t i = 1; i < frames_->size(); ++i) {
        // At 60 frames a second 500 ms are 30 frames, plus one for the attempt: gaps of 31, 61, 91
        // and 121 frames.
        EXPECT_NEAR(double((*frames_)[i] - (*frames_)[i - 1]), 30.0 * double(i) + 1.0, 2.0) << i;
    }
}

TEST_F(RetryTest, TextWithBracesInALineIsLoggedAsItStands) {
    RetryPolicy retry = Policy(1);
    // Braces that stand for nothing in this line stay as they are, and {0} is one of them, since
    // the last line fills in {1}.
    retry.lines.final = "Gave up on {weird} " + std::string("{0}");
    retry.successDetail = "Frog{1}";
    auto running = RunWithRetry<int>(retry, Attempts({Throw(Request())}));
    Await(running);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Gave up on {weird} {0}"));
}

} // namespace
