/*
 * Imitates a store review flow in two steps: a request yields a ReviewInfo, and a launch spends
 * it. Both are coroutines over one Shared state held by shared pointer, so they can finish after
 * the StoreReviewFlow that started them is gone. Each waits at least one frame, plus the delay set
 * by then.
 */
#include "services/review/StoreReviewFlow.hpp"

#include "engine/core/Waits.hpp"

namespace services {

std::string_view ToString(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::InvalidRequest: return "InvalidRequest";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
    }
    return "Unknown";
}

engine::Task<ReviewRequestResult> StoreReviewFlow::RequestReviewFlow() { return Request(shared_); }

engine::Task<ReviewErrorCode> StoreReviewFlow::LaunchReviewFlow(ReviewInfo info) { return Launch(shared_, info); }

engine::Task<ReviewRequestResult> StoreReviewFlow::Request(std::shared_ptr<Shared> shared) {
    ++shared->requests;
    co_await engine::NextFrame();
    if (shared->delay.count() > 0) co_await engine::Delay(int(shared->delay.count()));
    // A failed request carries no info and uses up no id, though it was counted in requests above.
    if (shared->requestError != ReviewErrorCode::NoError) {
        co_return ReviewRequestResult{shared->requestError, std::nullopt};
    }
    ReviewInfo info{shared->nextId++};
    shared->unused.insert(info.Id);
    co_return ReviewRequestResult{ReviewErrorCode::NoError, info};
}

engine::Task<ReviewErrorCode> StoreReviewFlow::Launch(std::shared_ptr<Shared> shared, ReviewInfo info) {
    co_await engine::NextFrame();
    if (shared->delay.count() > 0) co_await engine::Delay(int(shared->delay.count()));
    // Erase returns 0 for an id that was not issued or was launched before, so each info works
    // once. It is spent before launchError is looked at, so retrying after a failed launch needs a
    // new request.
    if (!shared->unused.erase(info.Id)) {
        co_return ReviewErrorCode::InvalidRequest;
    }
    if (shared->launchError != ReviewErrorCode::NoError) {
        co_return shared->launchError;
    }
    // Counts only launches that succeed.
    ++shared->launches;
    co_return ReviewErrorCode::NoError;
}

} // namespace services
