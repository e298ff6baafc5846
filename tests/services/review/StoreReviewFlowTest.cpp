/*
 * Checks the two steps of a store review: a request gives a result with an error code and, on
 * success, an info, which is then passed to a launch. Run plays frames until a task is done and
 * returns its result. Errors and the delay are set before the call they are meant to change.
 */
#include "support/EngineFixture.hpp"

#include "services/review/StoreReviewFlow.hpp"

using namespace services;

namespace {

class StoreReviewFlowTest : public EngineFixture {
protected:
    template <typename T>
    T Run(engine::Task<T> task) {
        // Gives up after 600 frames, so a task that does not complete cannot loop here for ever.
        for (int i = 0; i < 600 && !task.IsCompleted(); ++i) Frames(1);
        return task.Result();
    }
    StoreReviewFlow review;
};

TEST_F(StoreReviewFlowTest, ARequestThenALaunchOpensTheFlowOnce) {
    engine::Task<ReviewRequestResult> request = review.RequestReviewFlow();
    EXPECT_FALSE(request.IsCompleted());
    ReviewRequestResult result = Run(request);
    ASSERT_EQ(result.Error, ReviewErrorCode::NoError);
    ASSERT_TRUE(result.Info);
    EXPECT_EQ(Run(review.LaunchReviewFlow(*result.Info)), ReviewErrorCode::NoError);
    EXPECT_EQ(Run(review.LaunchReviewFlow(*result.Info)), ReviewErrorCode::InvalidRequest) << "used up";
    EXPECT_EQ(review.Requests(), 1);
    EXPECT_EQ(review.Launches(), 1);
}

TEST_F(StoreReviewFlowTest, ChosenErrorsAndDelay) {
    review.SetRequestError(ReviewErrorCode::PlayStoreNotFound);
    ReviewRequestResult failed = Run(review.RequestReviewFlow());
    EXPECT_EQ(failed.Error, ReviewErrorCode::PlayStoreNotFound);
    EXPECT_FALSE(failed.Info);
    EXPECT_EQ(ToString(failed.Error), "PlayStoreNotFound");

    review.SetRequestError(ReviewErrorCode::NoError);
    review.SetLaunchError(ReviewErrorCode::ErrorLaunchingFlow);
    review.SetDelay(std::chrono::milliseconds(250));
    engine::Task<ReviewRequestResult> slow = review.RequestReviewFlow();
    // Relies on ten frames covering less time than the 250 ms delay.
    Frames(10);
    EXPECT_FALSE(slow.IsCompleted());
    ReviewRequestResult ok = Run(slow);
    EXPECT_EQ(Run(review.LaunchReviewFlow(*ok.Info)), ReviewErrorCode::ErrorLaunchingFlow);
    // A launch that ends in an error is not counted.
    EXPECT_EQ(review.Launches(), 0);
}

} // namespace
