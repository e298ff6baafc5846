/*
 * Claims the process-wide instance in Awake and starts the rewarded ads service from there,
 * passing this component as the listener. The service's answer comes back through one of the two
 * callbacks: success sets up both ad buttons, failure is only logged. A copy that loses the claim
 * stops before it touches the service.
 */
#include "game/ads/AdsInitializer.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ProcessSingleton.hpp"
#include "game/ads/RewardedAdsButton.hpp"
#include "game/ads/RewardedAdsButtonForCoins.hpp"
#include "services/Services.hpp"
#include "services/ads/RewardedAds.hpp"

namespace game {

using engine::Log;

void AdsInitializer::Awake() {
    if (!engine::ClaimProcessInstance(*this, instance_)) return;
    InitializeAds();
}

void AdsInitializer::OnDestroy() {
    // A losing copy is destroyed too, so only the registered instance may clear the reference.
    if (instance_.Get() == this) instance_.Reset();
}

void AdsInitializer::InitializeAds() {
    _gameId = _androidGameId;
    services::RewardedAds* ads = services::Services::Ads();
    if (!ads) {
        Log::Error("Ads initialization failed: there is no ads service on this device.");
        return;
    }
    // When the service is already initialized or unsupported, nothing is requested here, so the
    // buttons are not set up from this path.
    if (!ads->IsInitialized() && ads->IsSupported()) {
        ads->Initialize(_gameId, _testMode, *this, services::CallbackGuard(LifeToken()));
    }
}

void AdsInitializer::OnInitializationComplete() {
    Log::Info("Ads initialization complete.");
    // Either reference may be empty; the other button is still set up.
    if (RewardedAdsButton* revive = rewardedAdButton.Get()) revive->SetupAdButton();
    if (RewardedAdsButtonForCoins* coins = rewardedAdButtonForCoins.Get()) coins->SetupAdButton();
}

void AdsInitializer::OnInitializationFailed(services::AdsInitializationError error, const std::string& message) {
    Log::Error("Ads initialization failed: {0} - {1}", services::ToString(error), message);
}

} // namespace game

DAYLILY_COMPONENT(game::AdsInitializer) {
    using A = game::AdsInitializer;
    d.Field("_androidGameId", &A::_androidGameId);
    d.Field("_iOSGameId", &A::_iOSGameId);
    d.Field("_testMode", &A::_testMode);
    d.Field("rewardedAdButton", &A::rewardedAdButton);
    d.Field("rewardedAdButtonForCoins", &A::rewardedAdButtonForCoins);
}
