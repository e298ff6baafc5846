/*
 * Steps through a list of objects by index, keeping one active at a time. Start shows the entry at
 * the index set in the scene, and each dismissal moves on by one until the list runs out, which
 * sets notificationsOver.
 */
#include "game/ui/NotificationManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

} // namespace

void NotificationManager::Start() {
    if (allowNotificationDisplay && !notifications.empty()) ShowOnly(currentNotificationIndex);
}

void NotificationManager::NotificationDismiss() {
    ++currentNotificationIndex;
    // With three notices and a start at 0, the first two dismissals show entries 1 and 2; the
    // third makes the index 3 and ends the queue.
    if (currentNotificationIndex >= 0 && currentNotificationIndex < static_cast<int>(notifications.size())) {
        ShowOnly(currentNotificationIndex);
        return;
    }
    notificationsOver = true;
    engine::Log::Info("All notifications have been displayed.");
}

// Switches everything off before switching one on; an index outside the list leaves all of them
// hidden.
void NotificationManager::ShowOnly(int index) {
    for (const auto& n : notifications) SetActive(n, false);
    if (index >= 0 && index < static_cast<int>(notifications.size())) SetActive(notifications[static_cast<size_t>(index)], true);
}

} // namespace game

DAYLILY_COMPONENT(game::NotificationManager) {
    using N = game::NotificationManager;
    d.Field("allowNotificationDisplay", &N::allowNotificationDisplay);
    d.Field("notifications", &N::notifications);
    d.Field("currentNotificationIndex", &N::currentNotificationIndex);
    d.Action("NotificationDismiss", &N::NotificationDismiss);
}
