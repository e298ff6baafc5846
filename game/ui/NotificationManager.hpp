#pragma once
// A queue of one-time notices shown one at a time, each dismissed by its button.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

#include <vector>

namespace game {

class NotificationManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    bool allowNotificationDisplay = false;
    std::vector<engine::Ref<engine::GameObject>> notifications;
    int currentNotificationIndex = 0;
    bool notificationsOver = false;

    void Start() override;
    void NotificationDismiss();

private:
    void ShowOnly(int index);
};

} // namespace game
