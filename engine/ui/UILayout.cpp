#include "engine/ui/UILayout.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

void UILayout::LayoutTree(GameObject& o) {
    if (!o.activeSelf() || o.IsDestroyQueued()) return;
    if (auto* rt = o.GetComponent<RectTransform>()) rt->Sync();
    for (size_t i = 0; i < o.children().size(); ++i) LayoutTree(*o.children()[i]);
}

} // namespace engine
