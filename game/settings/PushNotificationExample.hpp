#pragma once
// The push-notification hooks: on creation the permission to post
// notifications is checked and, when missing, requested; on start push
// messaging checks its dependencies on the device and, when they are
// available, its token and message events are hooked. The handlers only
// write log lines; a registration token is a credential and never reaches the
// log, the device preferences or anything sent.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Task.hpp"
#include "services/push/PushMessaging.hpp"

#include <string>

namespace game {

class PushNotificationExample : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Subscribes the two handlers to push messaging's events.
    void InitEverythingElse();
    bool IsSubscribed() const { return subscription_ != 0; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void askRequst();
    engine::Task<void> CheckDependencies();
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived(const services::PushMessage& message);

    services::PushMessaging* messaging_ = nullptr;
    int subscription_ = 0;
    engine::Task<void> check_;
};

} // namespace game
