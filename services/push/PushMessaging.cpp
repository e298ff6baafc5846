/*
 * Stands in for a push service by handing tokens and messages to subscribers and reporting a
 * settable dependency status. Deliveries are scheduled with RunLater and look through subscribers_
 * only when they run, so someone who subscribes in between is reached too. Subscribers whose guard
 * is no longer alive are removed during that walk.
 */
#include "services/push/PushMessaging.hpp"

#include "engine/core/Waits.hpp"
#include "services/core/Later.hpp"

namespace services {

std::string_view ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission: return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating: return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdateRequired: return "UnavailableUpdateRequired";
    case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    return "UnavailableOther";
}

engine::Task<DependencyStatus> PushMessaging::CheckAndFixDependencies() { return Check(status_, delay_); }

// Static, with the status held by shared pointer, so the coroutine touches no member and can
// finish after the PushMessaging object is gone.
engine::Task<DependencyStatus> PushMessaging::Check(std::shared_ptr<DependencyStatus> status,
                                                    std::chrono::milliseconds delay) {
    co_await engine::NextFrame();
    if (delay.count() > 0) co_await engine::Delay(int(delay.count()));
    // Read after the waits, so a status set while the check is running is the one returned. The
    // delay, by contrast, was fixed at the call.
    co_return *status;
}

// Ids count up from 1 and are not reused, so an old id cannot remove a newer subscriber. As the
// map is ordered by id, deliveries go in order of subscription.
int PushMessaging::Subscribe(TokenHandler onTokenReceived, MessageHandler onMessageReceived, CallbackGuard guard) {
    int id = nextId_++;
    subscribers_[id] = Subscriber{std::move(onTokenReceived), std::move(onMessageReceived), std::move(guard)};
    return id;
}

void PushMessaging::DeliverToken(std::string token) {
    RunLater(delay_, CallbackGuard(life_), [this, token] {
        for (auto it = subscribers_.begin(); it != subscribers_.end();) {
            // A subscriber that is gone unsubscribes itself.
            if (!it->second.guard.Alive()) {
                // Erase returns the next entry, so the loop moves on without the increment below.
                it = subscribers_.erase(it);
                continue;
            }
            // Either handler may be empty, for a subscriber that wants only tokens or only
            // messages.
            if (it->second.onToken) it->second.onToken(token);
            ++it;
        }
    });
}

void PushMessaging::DeliverMessage(PushMessage message) {
    RunLater(delay_, CallbackGuard(life_), [this, message] {
        for (auto it = subscribers_.begin(); it != subscribers_.end();) {
            if (!it->second.guard.Alive()) {
                it = subscribers_.erase(it);
                continue;
            }
            if (it->second.onMessage) it->second.onMessage(message);
            ++it;
        }
    });
}

} // namespace services
