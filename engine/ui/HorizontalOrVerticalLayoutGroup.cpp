/*
 * Sizes and places children along one axis, chosen by vertical_. Arrange first gathers the sizes,
 * since aligning the line needs its total length, then walks the children with a cursor.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace engine {

Vec2 HorizontalOrVerticalLayoutGroup::PreferredSize() const {
    auto children = LayoutChildren();
    float along = 0.0f, across = 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 s = children[i]->rect().size();
        // Spacing goes only between children: three of 50 with spacing 10 take 170, before
        // padding.
        along += (vertical_ ? s.y : s.x) + (i > 0 ? spacing : 0.0f);
        across = std::max(across, vertical_ ? s.x : s.y);
    }
    Vec2 inner = vertical_ ? Vec2{across, along} : Vec2{along, across};
    return {inner.x + padding.left + padding.right, inner.y + padding.top + padding.bottom};
}

void HorizontalOrVerticalLayoutGroup::Arrange() {
    RectTransform* own = OwnRect();
    if (!own) return;
    Vec2 size = own->rect().size();
    Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    auto children = LayoutChildren();

    std::vector<Vec2> sizes;
    Vec2 used;
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 s = children[i]->rect().size();
        // Only the size across the line is replaced; along it the child's current size stands.
        if (vertical_ && childControlWidth) s.x = inner.x;
        if (!vertical_ && childControlHeight) s.y = inner.y;
        sizes.push_back(s);
        float gap = i > 0 ? spacing : 0.0f;
        if (vertical_) used = {std::max(used.x, s.x), used.y + s.y + gap};
        else used = {used.x + s.x + gap, std::max(used.y, s.y)};
    }
    // Only the component along the line is used below; it moves all children together.
    Vec2 shift = AlignmentShift(used, inner);
    float cursor = 0.0f;
    for (size_t i = 0; i < children.size(); ++i) {
        Vec2 s = sizes[i];
        // Across the line each child is aligned on its own.
        Vec2 offset;
        if (vertical_) {
            // Passing the child's own height as the space leaves no slack along the line, so only
            // the horizontal shift matters.
            Vec2 own = AlignmentShift(s, {inner.x, s.y});
            offset = {padding.left + own.x, padding.top + shift.y + cursor};
            cursor += s.y + spacing;
        } else {
            Vec2 own = AlignmentShift(s, {s.x, inner.y});
            offset = {padding.left + shift.x + cursor, padding.top + own.y};
            cursor += s.x + spacing;
        }
        Place(*children[i], offset, s);
    }
}

} // namespace engine
