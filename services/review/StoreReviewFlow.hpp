#pragma once
// The store's in-app review flow on a machine without a store: a request
// answers review information (or an error), and launching the flow with it
// answers whether it opened. Each piece of review information launches once.
// Tests choose the errors and how long each step takes, and count the calls.

#include "engine/core/Task.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

namespace services {

enum class ReviewErrorCode { NoError, PlayStoreNotFound, InvalidRequest, ErrorRequestingFlow, ErrorLaunchingFlow };

std::string_view ToString(ReviewErrorCode code);

struct ReviewInfo {
    int Id = 0;
};

struct ReviewRequestResult {
    ReviewErrorCode Error = ReviewErrorCode::NoError;
    /// Present when Error is NoError.
    std::optional<ReviewInfo> Info;
};

class StoreReviewFlow {
public:
    engine::Task<ReviewRequestResult> RequestReviewFlow();
    engine::Task<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info);

    /// Every later request (or launch) ends with this error; NoError to succeed again.
    void SetRequestError(ReviewErrorCode code) { shared_->requestError = code; }
    void SetLaunchError(ReviewErrorCode code) { shared_->launchError = code; }
    void SetDelay(std::chrono::milliseconds delay) { shared_->delay = delay; }
    int Requests() const { return shared_->requests; }
    /// Flows that opened.
    int Launches() const { return shared_->launches; }

private:
    struct Shared {
        ReviewErrorCode requestError = ReviewErrorCode::NoError;
        ReviewErrorCode launchError = ReviewErrorCode::NoError;
        std::chrono::milliseconds delay{0};
        int requests = 0;
        int launches = 0;
        int nextId = 1;
        std::set<int> unused;
    };
    static engine::Task<ReviewRequestResult> Request(std::shared_ptr<Shared> shared);
    static engine::Task<ReviewErrorCode> Launch(std::shared_ptr<Shared> shared, ReviewInfo info);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

} // namespace services
