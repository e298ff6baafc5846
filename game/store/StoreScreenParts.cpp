/*
 * Holds four small, independent screen components: a pager for the featured bundles, a queue that
 * shows one notification at a time, a slide-in effect and a quest panel opener. The pager and the
 * queue share one pattern: a button action changes an index, and one method then sets every
 * object's visibility from it. The registrations at the end expose fields and actions by name.
 */
#include "game/store/StoreScreenParts.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

} // namespace

// ---- FeatureStorePage ------------------------------------------------------------

void FeatureStorePage::Start() { ShowPage(); }

// Wraps round at the start: with maxPageIndex 2, going left from page 0 gives -1 and then 2.
// RightArrow mirrors this, from 2 to 3 to 0.
void FeatureStorePage::LeftArrow() {
    --currentPage;
    if (currentPage < 0) currentPage = maxPageIndex;
    ShowPage();
}

void FeatureStorePage::RightArrow() {
    ++currentPage;
    if (currentPage > maxPageIndex) currentPage = 0;
    ShowPage();
}

// Sets all three bundles from currentPage each time, so it does not matter which one was showing
// before.
void FeatureStorePage::ShowPage() {
    SetActive(bundle_welcome_2025, currentPage == 0);
    SetActive(bundle_supreme_currency, currentPage == 1);
    SetActive(bundle_furniture_pack_01, currentPage == 2);
    // A page without a bundle of its own marks the first dot.
    const int marked = (currentPage >= 0 && currentPage <= 2) ? currentPage : 0;
    // Bounded by both the list's length and the three pages, so a shorter or longer pageVisual is
    // fine.
    for (size_t i = 0; i < pageVisual.size() && i < 3; ++i)
        if (engine::Image* dot = pageVisual[i].Get())
            dot->SetDisplayedSprite(static_cast<int>(i) == marked ? current : notcurrent);
}

// ---- NotificationManager ---------------------------------------------------------

void NotificationManager::Start() {
    // When display is not allowed or the list is empty, the objects keep the active state they
    // already have.
    if (allowNotificationDisplay && !notifications.empty()) ShowOnly(currentNotificationIndex);
}

// Moves on to the next notification. With two in the list, the first call shows index 1, and the
// second reaches 2, which is past the end and sets notificationsOver.
void NotificationManager::NotificationDismiss() {
    ++currentNotificationIndex;
    if (currentNotificationIndex >= 0 && currentNotificationIndex < static_cast<int>(notifications.size())) {
        ShowOnly(currentNotificationIndex);
        return;
    }
    notificationsOver = true;
    engine::Log::Info("All notifications have been displayed.");
}

void NotificationManager::ShowOnly(int index) {
    // Hides everything before showing one, so two notifications are never left active together. An
    // index out of range shows none.
    for (const auto& n : notifications) SetActive(n, false);
    if (index >= 0 && index < static_cast<int>(notifications.size())) SetActive(notifications[static_cast<size_t>(index)], true);
}

// ---- AppearAnimation -------------------------------------------------------------

void AppearAnimation::OnEnable() {
    const engine::GameObject* end = end_position.Get();
    if (!end) return;
    const engine::Vec3 p = end->transform().position();
    // The object jumps to the marker's x and then slides by offset. With the marker at x 100 and
    // offset 30 it runs from 100 to 130, while vertOffset shifts both ends alike.
    gameObject()->transform().SetPosition({p.x, p.y + vertOffset, p.z});
    engine::Tweens::Move(*gameObject(), {p.x + offset, p.y + vertOffset, p.z}, 0.25f).SetEase(engine::Ease::OutSine);
}

// ---- DailyQuestManager -----------------------------------------------------------

void DailyQuestManager::OpenQuestPanel() { SetActive(mainQuestPanel, true); }

} // namespace game

DAYLILY_COMPONENT(game::FeatureStorePage) {
    using F = game::FeatureStorePage;
    d.Field("bundle_welcome_2025", &F::bundle_welcome_2025);
    d.Field("bundle_supreme_currency", &F::bundle_supreme_currency);
    d.Field("bundle_furniture_pack_01", &F::bundle_furniture_pack_01);
    d.Field("currentPage", &F::currentPage);
    d.Field("maxPageIndex", &F::maxPageIndex);
    d.Field("pageVisual", &F::pageVisual);
    d.Field("current", &F::current);
    d.Field("notcurrent", &F::notcurrent);
    d.Action("LeftArrow", &F::LeftArrow);
    d.Action("RightArrow", &F::RightArrow);
}

DAYLILY_COMPONENT(game::NotificationManager) {
    using N = game::NotificationManager;
    d.Field("allowNotificationDisplay", &N::allowNotificationDisplay);
    d.Field("notifications", &N::notifications);
    d.Field("currentNotificationIndex", &N::currentNotificationIndex);
    d.Action("NotificationDismiss", &N::NotificationDismiss);
}

DAYLILY_COMPONENT(game::AppearAnimation) {
    using A = game::AppearAnimation;
    d.Field("end_position", &A::end_position);
    d.Field("offset", &A::offset);
    d.Field("vertOffset", &A::vertOffset);
}

DAYLILY_COMPONENT(game::DailyQuestManager) {
    d.Field("mainQuestPanel", &game::DailyQuestManager::mainQuestPanel);
    d.Action("OpenQuestPanel", &game::DailyQuestManager::OpenQuestPanel);
}
