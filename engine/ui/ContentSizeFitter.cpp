/*
 * Measures the content, then writes the result to the RectTransform on the constrained axes only.
 * An enabled layout group takes precedence over a Text; a disabled one is passed over. TextChanged
 * keeps the last measured state in seen_, so asking is not free of effects: a second call compares
 * against the first.
 */
#include "engine/ui/ContentSizeFitter.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace engine {

void ContentSizeFitter::Fit() {
    RectTransform* rt = gameObject()->GetComponent<RectTransform>();
    if (!rt || (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained)) return;
    Vec2 preferred;
    if (auto* group = gameObject()->GetComponent<LayoutGroup>(); group && group->enabled()) {
        preferred = group->PreferredSize();
    } else if (auto* text = gameObject()->GetComponent<Text>()) {
        // Width first: the height wraps at the width.
        if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, text->preferredWidth());
        preferred = {text->preferredWidth(), text->preferredHeight()};
    } else {
        // With neither source there is nothing to measure, so the rectangle keeps its size.
        return;
    }
    // Axis 0 is the width and 1 the height. For a Text the width was already set above; for a
    // layout group this is the first write.
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, preferred.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, preferred.y);
}

bool ContentSizeFitter::TextChanged() {
    if (horizontalFit == FitMode::Unconstrained && verticalFit == FitMode::Unconstrained) return false;
    const Text* text = gameObject()->GetComponent<Text>();
    return text && text->ChangedSince(seen_);
}

} // namespace engine

DAYLILY_ENUM_NAMES(engine::FitMode, {"Unconstrained", engine::FitMode::Unconstrained},
                   {"PreferredSize", engine::FitMode::PreferredSize})

DAYLILY_COMPONENT(engine::ContentSizeFitter) {
    d.Field("horizontalFit", &engine::ContentSizeFitter::horizontalFit);
    d.Field("verticalFit", &engine::ContentSizeFitter::verticalFit);
}
