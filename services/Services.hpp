#pragma once
// Where game code finds the hosted services and the device's facilities: in
// the running engine's platform context (engine/core/PlatformContext.hpp),
// where the app installs them once it has made the engine, and tests install
// their own (tests/support/TestPlatform.hpp). Game code never knows which
// transport or stand-in is behind them. A device facility may be missing (a
// device without that provider, store or service): callers log that it is not
// there and go on without it.

#include "services/ServiceSuite.hpp"

namespace services {

class StoreReviewFlow;
class PushMessaging;
class NotificationPermissions;
class InAppPurchasing;
class RewardedAds;
class GooglePlayGamesClient;
class AppleSignInClient;

class Services {
public:
    /// The installed suite; throws std::logic_error when none is installed.
    static ServiceSuite& Suite();
    static bool HasSuite();
    /// Whether the device can reach the network (`--offline` and tests switch it off).
    static bool IsNetworkReachable();

    // The device's facilities; null when missing.
    static StoreReviewFlow* Review();
    static PushMessaging* Push();
    static NotificationPermissions* Permissions();
    static InAppPurchasing* Purchasing();
    static RewardedAds* Ads();
    static GooglePlayGamesClient* GooglePlayGames();
    static AppleSignInClient* AppleSignIn();
};

} // namespace services
