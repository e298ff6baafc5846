/*
 * Carries one rewarded ad through loading, showing and reward for the button classes built on it.
 * SetupAdButton blocks the button and requests the ad; OnAdLoaded attaches the click that leads to
 * ShowAd, and a completed show ends in OnRewardEarned, which the derived class supplies. Failures
 * lead back to LoadAd, after a delay for loads and directly for shows. Callbacks are matched
 * against _adUnitId, so it must be set before a request goes out.
 */
#include "game/ads/RewardedAdButtonBase.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "services/Services.hpp"
#include "services/ads/RewardedAds.hpp"

namespace game {

using engine::Log;

void RewardedAdButtonBase::Awake() {
    _adUnitId = _androidAdUnitId;
    if (engine::Button* button = _showAdButton.Get()) button->interactable = false;
}

void RewardedAdButtonBase::SetupAdButton() {
    Log::Info("Setting up Rewarded Ads Button.");
    if (engine::Button* button = _showAdButton.Get()) {
        // Drops the click of an earlier load, which could otherwise start a show while the new ad
        // is still loading.
        button->onClick.RemoveAllListeners();
        button->interactable = false;
    }
    LoadAd();
}

void RewardedAdButtonBase::LoadAd() {
    // A button on a hidden screen has not woken yet when the initialiser sets it up.
    if (_adUnitId.empty()) _adUnitId = _androidAdUnitId;
    Log::Info("Loading Ad: " + _adUnitId);
    services::RewardedAds* ads = services::Services::Ads();
    if (!ads) {
        // A missing service takes the same path as a failed load, so it is looked up again with
        // each retry.
        OnAdFailedToLoad(_adUnitId, services::AdsLoadError::InitializeFailed, "There is no ads service on this device.");
        return;
    }
    ads->Load(_adUnitId, *this, services::CallbackGuard(LifeToken()));
}

void RewardedAdButtonBase::ShowAd() {
    // Blocked before the request, so a second click cannot ask for another show while this one is
    // pending.
    if (engine::Button* button = _showAdButton.Get()) button->interactable = false;
    services::RewardedAds* ads = services::Services::Ads();
    if (!ads) {
        OnAdShowFailure(_adUnitId, services::AdsShowError::NotInitialized, "There is no ads service on this device.");
        return;
    }
    ads->Show(_adUnitId, *this, services::CallbackGuard(LifeToken()));
}

void RewardedAdButtonBase::OnAdLoaded(const std::string& adUnitId) {
    Log::Info("Ad Loaded: " + adUnitId);
    if (adUnitId != _adUnitId) return;
    engine::Button* button = _showAdButton.Get();
    if (!button) return;
    // One show action, however often the ad is loaded again.
    button->onClick.RemoveAllListeners();
    // The listener is stored in the button, which may outlive this component, so it holds a
    // checked reference instead of a bare pointer.
    engine::Ref<RewardedAdButtonBase> self(this);
    button->onClick.AddListener([self] {
        if (self) self->ShowAd();
    });
    // The click is attached even when MayEnable refuses; the button then only needs to be made
    // interactable later.
    if (MayEnable()) button->interactable = true;
}

void RewardedAdButtonBase::OnAdFailedToLoad(const std::string& adUnitId, services::AdsLoadError error,
                                            const std::string& message) {
    Log::Error("Error loading Ad Unit {0}: {1} - {2}", adUnitId, services::ToString(error), message);
    if (adUnitId != _adUnitId) return;
    StartRoutine(RetryLoad());
}

engine::Routine RewardedAdButtonBase::RetryLoad() {
    // The delay is in milliseconds: 5000 gives 5 s between a failed load and the next attempt.
    co_await engine::Delay(5000);
    LoadAd();
}

void RewardedAdButtonBase::OnAdShowFailure(const std::string& adUnitId, services::AdsShowError error,
                                           const std::string& message) {
    if (adUnitId != _adUnitId) {
        Log::Warning("Unexpected adUnitId in failure callback: " + adUnitId);
        return;
    }
    Log::Error("Ad failed to show. Error: " + std::string(services::ToString(error)) + " - " + message);
    LoadAd();
}

void RewardedAdButtonBase::OnAdShowComplete(const std::string& adUnitId, services::AdsShowCompletionState state) {
    // An ad that ended in any state other than Completed earns nothing.
    if (adUnitId != _adUnitId || state != services::AdsShowCompletionState::Completed) return;
    Log::Info("Rewarded ad completed.");
    OnRewardEarned();
}

void RewardedAdButtonBase::OnDestroy() {
    if (engine::Button* button = _showAdButton.Get()) button->onClick.RemoveAllListeners();
}

} // namespace game
