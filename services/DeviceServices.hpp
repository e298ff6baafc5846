#pragma once
// Where game code finds the device's own facilities: the store's review flow,
// push messaging, the runtime permissions, the in-app purchase library and the
// rewarded ads service. The app creates the stand-ins
// (with the answers asked for on its command line) and installs them once at
// start-up; tests install their own. Any may be missing: callers log that it
// is not there and go on without it.

namespace services {

class StoreReviewFlow;
class PushMessaging;
class NotificationPermissions;
class SimulatedStore;
class TestAdsNetwork;

class DeviceServices {
public:
    /// Not owned: the caller keeps them alive while installed (null uninstalls).
    static void Install(StoreReviewFlow* review, PushMessaging* push, NotificationPermissions* permissions) {
        review_ = review;
        push_ = push;
        permissions_ = permissions;
    }
    static StoreReviewFlow* Review() { return review_; }
    static PushMessaging* Push() { return push_; }
    static NotificationPermissions* Permissions() { return permissions_; }
    /// The purchase library and the ads service; not owned, null uninstalls.
    static void InstallStores(SimulatedStore* purchasing, TestAdsNetwork* ads) {
        purchasing_ = purchasing;
        ads_ = ads;
    }
    static SimulatedStore* Purchasing() { return purchasing_; }
    static TestAdsNetwork* Ads() { return ads_; }

private:
    static inline StoreReviewFlow* review_ = nullptr;
    static inline PushMessaging* push_ = nullptr;
    static inline NotificationPermissions* permissions_ = nullptr;
    static inline SimulatedStore* purchasing_ = nullptr;
    static inline TestAdsNetwork* ads_ = nullptr;
};

} // namespace services
