#pragma once
// The rewarded video ads service as the game calls it. On this machine it is
// a network of test ads (TestAdsNetwork); the game knows only this. Every
// answer comes on a later frame, unless the guard has expired by then.

#include "services/ads/AdsTypes.hpp"
#include "services/core/CallbackGuard.hpp"

#include <string>

namespace services {

class RewardedAds {
public:
    virtual ~RewardedAds() = default;

    virtual bool IsInitialized() const = 0;
    virtual bool IsSupported() const = 0;
    virtual void Initialize(const std::string& gameId, bool testMode, AdsInitializationListener& listener,
                            CallbackGuard guard) = 0;
    /// Makes one ad of the unit ready.
    virtual void Load(const std::string& adUnitId, AdsLoadListener& listener, CallbackGuard guard) = 0;
    /// Plays the unit's ready ad and uses it up.
    virtual void Show(const std::string& adUnitId, AdsShowListener& listener, CallbackGuard guard) = 0;
};

} // namespace services
