/*
 * Waits for sign-in, decides from two stored numbers whether a review prompt is due, and runs the
 * store's two-step request and launch. Start launches the first coroutine, which fetches the
 * review facility before the check, because RunReviewFlow gives up when that pointer is null. Both
 * coroutines are kept in member tasks, so their handles outlive the calls that start them.
 */
#include "game/settings/ReviewManagerCrossPlatform.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/account/AuthenticationManager.hpp"
#include "services/Services.hpp"

namespace game {

std::string ReviewManagerCrossPlatform::TypeName() const { return engine::RegisteredTypeName(*this); }

using engine::Log;

void ReviewManagerCrossPlatform::Start() { start_ = StartAfterSignIn(); }

engine::Task<void> ReviewManagerCrossPlatform::StartAfterSignIn() {
    // The manager may not exist yet when this component starts, so its instance is awaited before
    // it is used.
    co_await engine::WaitUntil{[] { return AuthenticationManager::Instance() != nullptr; }};
    co_await AuthenticationManager::Instance()->WaitUntilSignedIn();
    reviewManager_ = services::Services::Review();
    CheckIfReviewRequest();
}

void ReviewManagerCrossPlatform::CheckIfReviewRequest() {
    Log::Info("Check IF review request");
    const int runsCompleted = engine::PlayerPrefs::GetInt(RunsCompletedKey, 0);
    const int hasRequestedReview = engine::PlayerPrefs::GetInt(HasRequestedReviewKey, 0);
    // The same as "at least RunsBeforeReview": 9 runs give 9 > 9 and no request, 10 runs give 10 >
    // 9 and one.
    if (runsCompleted > RunsBeforeReview - 1 && hasRequestedReview != 1) {
        Log::Info("Review request is due after {0} completed runs.", runsCompleted);
        engine::PlayerPrefs::SetInt(HasRequestedReviewKey, 1);
        engine::PlayerPrefs::Save();
        RequestReviewAndroid();
    }
}

void ReviewManagerCrossPlatform::RequestReviewAndroid() { flow_ = RunReviewFlow(); }

engine::Task<void> ReviewManagerCrossPlatform::RunReviewFlow() {
    Log::Info("Requesting review...");
    if (!reviewManager_) {
        Log::Error("Error requesting review flow: the device has no store review facility.");
        co_return;
    }
    // The facility's answers come on later frames: this waits frame by frame.
    services::ReviewRequestResult request = co_await reviewManager_->RequestReviewFlow();
    // A missing Info counts as a failure even with NoError, since the launch below dereferences
    // it.
    if (request.Error != services::ReviewErrorCode::NoError || !request.Info) {
        Log::Error("Error requesting review flow: {0}", services::ToString(request.Error));
        co_return;
    }
    reviewInfo_ = request.Info;
    services::ReviewErrorCode launched = co_await reviewManager_->LaunchReviewFlow(*reviewInfo_);
    if (launched != services::ReviewErrorCode::NoError) {
        Log::Error("Error launching review flow: {0}", services::ToString(launched));
        co_return;
    }
    Log::Info("Review flow launched successfully.");
}

std::optional<ReviewReportValues> ReviewManagerCrossPlatform::ReadReportValues() {
    // Only the component's presence is tested here; the value comes from the preferences, where an
    // absent flag reads as 0 and so as not requested.
    if (!engine::FindObjectOfType<ReviewManagerCrossPlatform>(true)) return std::nullopt;
    return ReviewReportValues{engine::PlayerPrefs::GetInt(HasRequestedReviewKey, 0) == 1};
}

} // namespace game

DAYLILY_COMPONENT(game::ReviewManagerCrossPlatform) {}
