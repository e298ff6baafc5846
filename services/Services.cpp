/*
 * Looks up the service suite and the device facilities by type in the running engine's platform,
 * afresh on each call, and keeps no pointer of its own. No engine and nothing installed both come
 * out as null. Suite alone turns that null into an exception, so HasSuite is the test to make
 * first where a suite may be absent.
 */
#include "services/Services.hpp"

#include "engine/core/Engine.hpp"
#include "services/ads/RewardedAds.hpp"
#include "services/purchasing/InAppPurchasing.hpp"
#include "services/push/NotificationPermissions.hpp"
#include "services/push/PushMessaging.hpp"
#include "services/review/StoreReviewFlow.hpp"
#include "services/signin/AppleSignInClient.hpp"
#include "services/signin/GooglePlayGamesClient.hpp"

#include <stdexcept>

namespace services {
namespace {

/// The facility the running engine's platform holds; none without an engine.
template <typename T>
T* Installed() {
    engine::Engine* running = engine::Engine::TryInstance();
    return running ? running->Platform().Find<T>() : nullptr;
}

} // namespace

ServiceSuite& Services::Suite() {
    ServiceSuite* suite = Installed<ServiceSuite>();
    if (!suite) throw std::logic_error("No service suite is installed.");
    return *suite;
}

bool Services::HasSuite() { return Installed<ServiceSuite>() != nullptr; }

bool Services::IsNetworkReachable() {
    // Without an engine the answer is true, so code that runs before or outside one counts as
    // online; with an engine its platform decides.
    engine::Engine* running = engine::Engine::TryInstance();
    return !running || running->Platform().IsNetworkReachable();
}

StoreReviewFlow* Services::Review() { return Installed<StoreReviewFlow>(); }
PushMessaging* Services::Push() { return Installed<PushMessaging>(); }
NotificationPermissions* Services::Permissions() { return Installed<NotificationPermissions>(); }
InAppPurchasing* Services::Purchasing() { return Installed<InAppPurchasing>(); }
RewardedAds* Services::Ads() { return Installed<RewardedAds>(); }
GooglePlayGamesClient* Services::GooglePlayGames() { return Installed<GooglePlayGamesClient>(); }
AppleSignInClient* Services::AppleSignIn() { return Installed<AppleSignInClient>(); }

} // namespace services
