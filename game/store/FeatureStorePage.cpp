/*
 * Shows one bundle page at a time and marks its dot. The arrows change currentPage, wrap it at the
 * ends and call ShowPage, which derives the whole display from that index, so no page has to be
 * switched off separately.
 */
#include "game/store/FeatureStorePage.hpp"

#include "engine/content/ComponentRegistry.hpp"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

} // namespace

void FeatureStorePage::Start() { ShowPage(); }

// Below the first page it wraps to the last: with maxPageIndex 1, a step left from 0 gives -1 and
// then 1.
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

void FeatureStorePage::ShowPage() {
    SetActive(bundle_welcome_2025, currentPage == 0);
    SetActive(bundle_supreme_currency, currentPage == 1);
    SetActive(bundle_furniture_pack_01, currentPage == 2);
    // An index outside 0 to 2 hides all three bundles but still marks the first dot.
    const int marked = (currentPage >= 0 && currentPage <= 2) ? currentPage : 0;
    // The list is filled by content and may be shorter than three; entries past the third are left
    // untouched.
    for (size_t i = 0; i < pageVisual.size() && i < 3; ++i)
        if (engine::Image* dot = pageVisual[i].Get())
            dot->SetDisplayedSprite(static_cast<int>(i) == marked ? current : notcurrent);
}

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
