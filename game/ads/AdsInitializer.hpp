#pragma once
// Starts the rewarded ads service once per process and then sets up the
// buttons of the scene it was created in; buttons of later scenes set
// themselves up when they start. The first one becomes the instance and keeps
// its object across reloads; a reloaded scene's copy removes itself.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "services/ads/AdsTypes.hpp"

#include <string>

namespace game {

class RewardedAdsButton;
class RewardedAdsButtonForCoins;

class AdsInitializer : public engine::Component, public services::AdsInitializationListener {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static AdsInitializer* Instance() { return instance_.Get(); }

    std::string _androidGameId;
    std::string _iOSGameId;
    bool _testMode = true;
    /// The id in use; this build runs as the Android player does.
    std::string _gameId;
    engine::Ref<RewardedAdsButton> rewardedAdButton;
    engine::Ref<RewardedAdsButtonForCoins> rewardedAdButtonForCoins;

    void InitializeAds();
    void OnInitializationComplete() override;
    void OnInitializationFailed(services::AdsInitializationError error, const std::string& message) override;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<AdsInitializer> instance_;
};

} // namespace game
