/*
 * Runs two independent paths. Awake checks the notification permission and asks for it when it is
 * missing, while Start checks the messaging dependencies and subscribes if they are available,
 * whatever the player answered. messaging_ and subscription_ are filled in that order and together
 * tell OnDestroy whether there is anything to unsubscribe.
 */
#include "game/settings/PushNotificationExample.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "services/Services.hpp"
#include "services/push/NotificationPermissions.hpp"

namespace game {

using engine::Log;

void PushNotificationExample::Awake() { askRequst(); }

void PushNotificationExample::askRequst() {
    services::NotificationPermissions* permissions = services::Services::Permissions();
    if (!permissions) {
        Log::Warning("The device has no runtime permissions; notifications are not asked for.");
        return;
    }
    const std::string permission = services::NotificationPermissions::PostNotifications;
    if (permissions->HasUserAuthorizedPermission(permission)) {
        Log::Info("permission granted!!");
        return;
    }
    services::PermissionCallbacks callbacks;
    callbacks.granted = [](const std::string& p) { Log::Info("{0} Permission granted", p); };
    callbacks.denied = [](const std::string& p) { Log::Info("{0} Permission denied", p); };
    callbacks.deniedAndDontAskAgain = [](const std::string& p) {
        Log::Info("{0} Permission denied and don't ask again", p);
    };
    permissions->RequestUserPermission(permission, callbacks, services::CallbackGuard(LifeToken()));
}

// The task is kept in a member, so the component holds it while the check is suspended.
void PushNotificationExample::Start() { check_ = CheckDependencies(); }

engine::Task<void> PushNotificationExample::CheckDependencies() {
    services::PushMessaging* messaging = services::Services::Push();
    if (!messaging) {
        Log::Error("Could not resolve all push messaging dependencies: the device has no push messaging.");
        co_return;
    }
    const services::DependencyStatus status = co_await messaging->CheckAndFixDependencies();
    if (status != services::DependencyStatus::Available) {
        Log::Error("Could not resolve all push messaging dependencies: {0}", services::ToString(status));
        co_return;
    }
    // Stored only once the status is Available, as InitEverythingElse takes a set pointer as leave
    // to subscribe.
    messaging_ = messaging;
    InitEverythingElse();
}

void PushNotificationExample::InitEverythingElse() {
    // An id of 0 means not subscribed. A call before the dependency check has finished, or a
    // second call, returns here without subscribing.
    if (!messaging_ || subscription_ != 0) return;
    // Both handlers capture this, so the guard made from the life token goes with them: a call
    // after the component's end would use a dangling pointer.
    subscription_ = messaging_->Subscribe([this](const std::string& token) { OnTokenReceived(token); },
                                          [this](const services::PushMessage& m) { OnMessageReceived(m); },
                                          services::CallbackGuard(LifeToken()));
}

// The kept pointer is compared with the current messaging service before it is used, so the id is
// not handed to one that has been replaced or removed.
void PushNotificationExample::OnDestroy() {
    // Subscribed once per scene: the scene's component takes its handlers with it.
    if (messaging_ && subscription_ != 0 && services::Services::Push() == messaging_)
        messaging_->Unsubscribe(subscription_);
    // Cleared in either case, so IsSubscribed answers false from here on.
    subscription_ = 0;
}

void PushNotificationExample::OnTokenReceived(const std::string&) {
    // The token itself is a credential: it is neither logged nor kept.
    Log::Info("Received a new push registration token.");
}

void PushNotificationExample::OnMessageReceived(const services::PushMessage& message) {
    Log::Info("Received a new message from: {0}", message.From);
}

} // namespace game

DAYLILY_COMPONENT(game::PushNotificationExample) {}
