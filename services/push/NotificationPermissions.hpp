#pragma once
// The platform's runtime permissions (such as posting notifications) on a
// machine without them: tests choose how the player answers the prompt. An
// answer of "deny and don't ask again" is final: later requests get it without
// a prompt. Answers come on a later frame.

#include "services/core/CallbackGuard.hpp"

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace services {

enum class PermissionAnswer { Granted, Denied, DeniedAndDontAskAgain };

struct PermissionCallbacks {
    std::function<void(const std::string& permission)> granted;
    std::function<void(const std::string& permission)> denied;
    std::function<void(const std::string& permission)> deniedAndDontAskAgain;
};

class NotificationPermissions {
public:
    static constexpr const char* PostNotifications = "android.permission.POST_NOTIFICATIONS";

    bool HasUserAuthorizedPermission(const std::string& permission) const { return granted_.contains(permission); }
    void RequestUserPermission(const std::string& permission, PermissionCallbacks callbacks, CallbackGuard guard = {});

    // --- What tests choose and read ------------------------------------------
    /// How the player answers the next prompts for the permission (Denied unless set).
    void SetAnswer(const std::string& permission, PermissionAnswer answer) { answers_[permission] = answer; }
    void SetDelay(std::chrono::milliseconds delay) { delay_ = delay; }
    /// Prompts shown to the player.
    int Prompts() const { return prompts_; }

private:
    std::map<std::string, PermissionAnswer> answers_;
    std::set<std::string> granted_;
    std::set<std::string> neverAsk_;
    std::chrono::milliseconds delay_{0};
    int prompts_ = 0;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

} // namespace services
