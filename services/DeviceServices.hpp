#pragma once
// Where game code finds the device's own facilities: the store's review flow,
// push messaging and the runtime permissions. The app creates the stand-ins
// (with the answers asked for on its command line) and installs them once at
// start-up; tests install their own. Any may be missing: callers log that it
// is not there and go on without it.

namespace services {

class StoreReviewFlow;
class PushMessaging;
class NotificationPermissions;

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

private:
    static inline StoreReviewFlow* review_ = nullptr;
    static inline PushMessaging* push_ = nullptr;
    static inline NotificationPermissions* permissions_ = nullptr;
};

} // namespace services
