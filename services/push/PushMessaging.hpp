#pragma once
// Push messaging on a machine without a push service: the dependency check,
// and subscriptions to registration tokens and messages, which tests deliver.
// Deliveries reach every live subscriber on a later frame.

#include "engine/core/Task.hpp"
#include "services/core/CallbackGuard.hpp"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace services {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdateRequired,
    UnavailableOther,
};

std::string_view ToString(DependencyStatus status);

struct PushMessage {
    std::string From;
    std::map<std::string, std::string> Data;
};

class PushMessaging {
public:
    using TokenHandler = std::function<void(const std::string& token)>;
    using MessageHandler = std::function<void(const PushMessage& message)>;

    engine::Task<DependencyStatus> CheckAndFixDependencies();
    /// Returns an id for Unsubscribe.
    int Subscribe(TokenHandler onTokenReceived, MessageHandler onMessageReceived, CallbackGuard guard = {});
    void Unsubscribe(int id) { subscribers_.erase(id); }
    std::size_t SubscriberCount() const { return subscribers_.size(); }

    // --- What tests choose ---------------------------------------------------
    void SetDependencyStatus(DependencyStatus status) { *status_ = status; }
    void SetDelay(std::chrono::milliseconds delay) { delay_ = delay; }
    void DeliverToken(std::string token);
    void DeliverMessage(PushMessage message);

private:
    struct Subscriber {
        TokenHandler onToken;
        MessageHandler onMessage;
        CallbackGuard guard;
    };
    static engine::Task<DependencyStatus> Check(std::shared_ptr<DependencyStatus> status,
                                                std::chrono::milliseconds delay);

    std::shared_ptr<DependencyStatus> status_ = std::make_shared<DependencyStatus>(DependencyStatus::Available);
    std::chrono::milliseconds delay_{0};
    std::map<int, Subscriber> subscribers_;
    int nextId_ = 1;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

} // namespace services
