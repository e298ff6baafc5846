#pragma once
// What the revive button and the coin button share: one ad of one unit of the
// rewarded ads service, loaded and played through a button that reacts only
// once the ad is ready. A failed load is tried again 5 s later while the
// component lives; a failed show of the button's own unit loads it again at
// once; callbacks for another unit change nothing.

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/ui/Button.hpp"
#include "services/ads/AdsTypes.hpp"

#include <string>

namespace game {

class RewardedAdButtonBase : public engine::Component, public services::AdsLoadListener, public services::AdsShowListener {
public:
    engine::Ref<engine::Button> _showAdButton;
    std::string _androidAdUnitId;
    std::string _iOSAdUnitId;
    /// The unit in use. This build runs as the Android player does.
    std::string _adUnitId;

    /// Logs "Setting up Rewarded Ads Button.", removes the click actions,
    /// makes the button not interactable and loads the ad.
    void SetupAdButton();
    void LoadAd();
    void ShowAd();

    void OnAdLoaded(const std::string& adUnitId) override;
    void OnAdFailedToLoad(const std::string& adUnitId, services::AdsLoadError error, const std::string& message) override;
    void OnAdShowFailure(const std::string& adUnitId, services::AdsShowError error, const std::string& message) override;
    void OnAdShowStart(const std::string&) override {}
    void OnAdShowClick(const std::string&) override {}
    void OnAdShowComplete(const std::string& adUnitId, services::AdsShowCompletionState state) override;

    void Awake() override;
    void OnDestroy() override;

protected:
    RewardedAdButtonBase(std::string androidUnit, std::string iOSUnit)
        : _androidAdUnitId(std::move(androidUnit)), _iOSAdUnitId(std::move(iOSUnit)) {}
    /// Whether the loaded ad may make the button interactable now.
    virtual bool MayEnable() const { return true; }
    /// The player watched the button's own ad to its end.
    virtual void OnRewardEarned() = 0;

private:
    engine::Routine RetryLoad();
};

} // namespace game
