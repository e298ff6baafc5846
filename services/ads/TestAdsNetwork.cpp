/*
 * Plays the part of an ads service without showing anything: each call settles its outcome from
 * scripted failures, the fault plan and the current state, then answers through RunLater.
 * Initialize must come before Load, and Load before Show, since initialized_ lets a load succeed
 * and ready_ lets a show start. Load fills ready_, Show empties it for that unit, and showing_
 * keeps shows from overlapping.
 */
#include "services/ads/TestAdsNetwork.hpp"

#include "services/core/Later.hpp"
#include "services/core/LocalOperations.hpp"

namespace services {

// Finds a scripted failure and uses it up, so it strikes once. The unit's own entry goes first,
// then the one under the empty id, which matches any unit. With one of each set, a unit's first
// call takes its own, the second takes the shared one and the third gets none. The value is copied
// out before erase because erasing invalidates the iterator.
template <typename Failure>
std::optional<Failure> TestAdsNetwork::Take(std::map<std::string, Failure>& failures, const std::string& adUnitId) {
    for (const std::string& key : {adUnitId, std::string()}) {
        auto it = failures.find(key);
        if (it != failures.end()) {
            Failure f = it->second;
            failures.erase(it);
            return f;
        }
    }
    return std::nullopt;
}

void TestAdsNetwork::Initialize(const std::string& gameId, bool testMode, AdsInitializationListener& listener,
                                CallbackGuard guard) {
    gameId_ = gameId;
    testMode_ = testMode;
    std::optional<std::pair<AdsInitializationError, std::string>> failure = initFailure_;
    // These two checks replace a scripted failure, whereas an injected fault further down only
    // fills in when there is no failure yet.
    if (!supported_) {
        failure = {AdsInitializationError::InternalError, "Ads are not supported on this platform."};
    } else if (gameId.empty()) {
        failure = {AdsInitializationError::InvalidArgument, "The game id is empty."};
    }
    std::chrono::milliseconds delay = loadDelay_;
    if (faults_) {
        // The plan is asked even when a failure is already set: its latency still delays the
        // answer, but its failure is then ignored.
        FaultDecision decision = faults_->DecideNamed(std::string(local::AdsInitialize));
        delay += decision.latency;
        if (decision.failure && !failure) {
            failure = {AdsInitializationError::InternalError,
                       InjectedFailureMessage(local::AdsInitialize, *decision.failure)};
        }
    }
    // Set before the callback is due, so that a Load made in the meantime is accepted; a failure
    // known already leaves it false.
    initializing_ = !failure;
    RunLater(delay, Self(), guard, [this, &listener, failure] {
        initializing_ = false;
        if (failure) {
            listener.OnInitializationFailed(failure->first, failure->second);
            return;
        }
        initialized_ = true;
        listener.OnInitializationComplete();
    });
}

void TestAdsNetwork::Load(const std::string& adUnitId, AdsLoadListener& listener, CallbackGuard guard) {
    std::optional<std::pair<AdsLoadError, std::string>> failure = Take(loadFailures_, adUnitId);
    // A load during a pending initialization passes here and is checked again when its answer is
    // due.
    if (!failure && !initialized_ && !initializing_) {
        failure = {AdsLoadError::InitializeFailed, "The ads service is not initialized."};
    } else if (!failure && adUnitId.empty()) {
        failure = {AdsLoadError::InvalidArgument, "The ad unit id is empty."};
    }
    std::chrono::milliseconds delay = loadDelay_;
    if (faults_) {
        FaultDecision decision = faults_->DecideNamed(std::string(local::AdsLoad));
        delay += decision.latency;
        if (decision.failure && !failure) {
            failure = {*decision.failure == FaultKind::NoFill ? AdsLoadError::NoFill : AdsLoadError::Internal,
                       InjectedFailureMessage(local::AdsLoad, *decision.failure)};
        }
    }
    // The ad loads whether or not its listener is still there to hear it.
    RunLater(delay, Self(), [this, &listener, guard, adUnitId, failure] {
        // The initialization that was pending when Load was called may not have succeeded by now,
        // so the ad must not become ready.
        if (!failure && !initialized_) {
            if (guard.Alive()) {
                listener.OnAdFailedToLoad(adUnitId, AdsLoadError::InitializeFailed, "The ads service did not initialize.");
            }
            return;
        }
        if (failure) {
            if (guard.Alive()) listener.OnAdFailedToLoad(adUnitId, failure->first, failure->second);
            return;
        }
        ready_.insert(adUnitId);
        if (guard.Alive()) listener.OnAdLoaded(adUnitId);
    });
}

void TestAdsNetwork::Show(const std::string& adUnitId, AdsShowListener& listener, CallbackGuard guard) {
    std::optional<std::pair<AdsShowError, std::string>> failure = Take(showFailures_, adUnitId);
    AdsShowCompletionState state = completion_;
    // Injected latency lengthens the ad itself; a refusal goes out with no added delay.
    std::chrono::milliseconds extra{0};
    if (faults_) {
        FaultDecision decision = faults_->DecideNamed(std::string(local::AdsShow));
        extra = decision.latency;
        // Skipped is a way for the ad to end, not an error: the show still starts and only its
        // final state changes.
        if (decision.failure && *decision.failure == FaultKind::Skipped) {
            state = AdsShowCompletionState::Skipped;
        } else if (decision.failure && !failure) {
            failure = {AdsShowError::InternalError,
                       InjectedFailureMessage(local::AdsShow, *decision.failure)};
        }
    }
    // A scripted or injected failure takes precedence over these state checks, of which the first
    // that applies gives the error.
    if (!failure && !initialized_) {
        failure = {AdsShowError::NotInitialized, "The ads service is not initialized."};
    } else if (!failure && showing_) {
        failure = {AdsShowError::AlreadyShowing, "Another ad is showing."};
    } else if (!failure && !ready_.contains(adUnitId)) {
        failure = {AdsShowError::NotReady, "No ad of this unit is loaded."};
    }
    // A refusal returns before ready_ is touched, so a loaded ad remains for the next Show.
    if (failure) {
        RunLater(std::chrono::milliseconds(0), Self(), guard, [&listener, adUnitId, failure] {
            listener.OnAdShowFailure(adUnitId, failure->first, failure->second);
        });
        return;
    }
    // Changed at once, not in the callbacks, so a second Show in the same frame is refused with
    // AlreadyShowing. However often the unit was loaded, it needs a new Load after this.
    ready_.erase(adUnitId);
    showing_ = true;
    ++showsStarted_[adUnitId];
    RunLater(std::chrono::milliseconds(0), Self(), guard, [&listener, adUnitId] { listener.OnAdShowStart(adUnitId); });
    // The ad ends whether or not its listener is still there to hear it.
    RunLater(showDuration_ + extra, Self(), [this, &listener, guard, adUnitId, state] {
        // Cleared before the listener is called, so the listener may start another show from
        // inside OnAdShowComplete.
        showing_ = false;
        if (guard.Alive()) listener.OnAdShowComplete(adUnitId, state);
    });
}

void TestAdsNetwork::FailInitialization(AdsInitializationError error, std::string message) {
    // Initialize copies this failure without clearing it, so it holds for repeated attempts,
    // unlike the load and show failures, which are used up.
    initFailure_ = {error, std::move(message)};
}

void TestAdsNetwork::FailNextLoad(const std::string& adUnitId, AdsLoadError error, std::string message) {
    // One failure is kept per unit: setting another before the next load replaces it.
    loadFailures_[adUnitId] = {error, std::move(message)};
}

void TestAdsNetwork::FailNextShow(const std::string& adUnitId, AdsShowError error, std::string message) {
    showFailures_[adUnitId] = {error, std::move(message)};
}

// Counts shows that passed the checks, not refused ones. It uses find because operator[] would add
// an entry and cannot be called on a const map.
int TestAdsNetwork::ShowsStarted(const std::string& adUnitId) const {
    auto it = showsStarted_.find(adUnitId);
    return it == showsStarted_.end() ? 0 : it->second;
}

} // namespace services
