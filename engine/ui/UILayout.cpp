#include "engine/ui/UILayout.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

namespace {

bool Laid(const GameObject& o) { return o.activeSelf() && !o.IsDestroyQueued(); }

// Sizes, children first: a fitted list measures rows already sized.
void FitSizes(GameObject& o) {
    if (!Laid(o)) return;
    for (size_t i = 0; i < o.children().size(); ++i) FitSizes(*o.children()[i]);
    for (auto* fitter : o.GetComponents<ContentSizeFitter>())
        if (fitter->enabled()) fitter->Fit();
}

// Places, parents first: a group places its children, then each child is synced.
void Place(GameObject& o) {
    if (!Laid(o)) return;
    if (auto* group = o.GetComponent<LayoutGroup>(); group && group->enabled()) group->Arrange();
    if (auto* rt = o.GetComponent<RectTransform>()) rt->Sync();
    for (size_t i = 0; i < o.children().size(); ++i) Place(*o.children()[i]);
}

} // namespace

void UILayout::LayoutTree(GameObject& root) {
    FitSizes(root);
    Place(root);
}

} // namespace engine
