#pragma once
// The store's in-app review prompt, asked for once per device: each time the
// component starts (after every scene load), once the sign-in gate is open,
// it looks whether ten runs have been completed on this device and the review
// was never requested. The flag "hasRequestedReview" is stored before the
// flow runs, so a flow that fails is not asked for again.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Task.hpp"
#include "services/review/StoreReviewFlow.hpp"

#include <optional>

namespace game {

/// The review prompt as the headless run report shows it.
struct ReviewReportValues {
    /// The device has asked for the review flow ("hasRequestedReview" is 1).
    bool requested = false;
};

class ReviewManagerCrossPlatform : public engine::Component {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    static constexpr const char* RunsCompletedKey = "runscompleted";
    static constexpr const char* HasRequestedReviewKey = "hasRequestedReview";
    static constexpr int RunsBeforeReview = 10;

    /// Asks for the review flow when it is due (see above).
    void CheckIfReviewRequest();
    /// Requests the review flow and launches it; returns at once.
    void RequestReviewAndroid();

    /// The device's review state; none when the scene has no review prompt.
    static std::optional<ReviewReportValues> ReadReportValues();

    void Start() override;

private:
    engine::Task<void> StartAfterSignIn();
    engine::Task<void> RunReviewFlow();

    /// The store's review facility, from the device; null until created.
    services::StoreReviewFlow* reviewManager_ = nullptr;
    std::optional<services::ReviewInfo> reviewInfo_;
    engine::Task<void> start_;
    engine::Task<void> flow_;
};

} // namespace game
