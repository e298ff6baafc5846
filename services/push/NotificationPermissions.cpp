/*
 * Answers permission requests from settings, in place of a real prompt. Each request is decided at
 * once from what was granted or finally refused before, or else from the answer set for that
 * permission, and only the callback waits for RunLater.
 */
#include "services/push/NotificationPermissions.hpp"

#include "services/core/Later.hpp"

namespace services {

void NotificationPermissions::RequestUserPermission(const std::string& permission, PermissionCallbacks callbacks,
                                                    CallbackGuard guard) {
    PermissionAnswer answer = PermissionAnswer::Granted;
    if (granted_.contains(permission)) {
        answer = PermissionAnswer::Granted;
    } else if (neverAsk_.contains(permission)) {
        answer = PermissionAnswer::DeniedAndDontAskAgain;
    } else {
        ++prompts_;
        auto it = answers_.find(permission);
        // A plain Denied is not remembered, so each new request prompts again: two requests count
        // two prompts, but only one after DeniedAndDontAskAgain. A grant shows in
        // HasUserAuthorizedPermission before its callback runs.
        answer = it == answers_.end() ? PermissionAnswer::Denied : it->second;
        if (answer == PermissionAnswer::Granted) granted_.insert(permission);
        if (answer == PermissionAnswer::DeniedAndDontAskAgain) neverAsk_.insert(permission);
    }
    RunLater(delay_, CallbackGuard(life_), guard, [permission, callbacks, answer] {
        const auto& callback = answer == PermissionAnswer::Granted ? callbacks.granted
                               : answer == PermissionAnswer::Denied ? callbacks.denied
                                                                    : callbacks.deniedAndDontAskAgain;
        if (callback) callback(permission);
    });
}

} // namespace services
