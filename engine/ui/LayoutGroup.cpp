/*
 * Gives the derived groups the steps of an Arrange: gather the children that take part, shift the
 * block by its share of the spare room, then write each child's anchors, size and position.
 */
#include "engine/ui/LayoutGroup.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

RectTransform* LayoutGroup::OwnRect() const { return gameObject()->GetComponent<RectTransform>(); }

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    for (const auto& child : gameObject()->children()) {
        if (!child->activeSelf() || child->IsDestroyQueued()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::Place(RectTransform& child, Vec2 offset, Vec2 size) const {
    child.SetAnchors({0.0f, 1.0f});
    child.SetSizeDelta(size);
    // From the group's top-left corner to the child's pivot.
    Vec2 pivot = child.pivot();
    // A 100 by 40 child with pivot (0.5, 0.5) at offset (10, 20) gets (60, -40); y is negated
    // because offsets run down while anchored positions run up.
    child.SetAnchoredPosition({offset.x + pivot.x * size.x, -(offset.y + (1.0f - pivot.y) * size.y)});
}

Vec2 LayoutGroup::AlignmentShift(Vec2 used, Vec2 available) const {
    // The enum value is read as a 3 by 3 grid, row by row: 5 is column 2, row 1, which shifts by
    // all the spare width and half the spare height.
    int column = static_cast<int>(childAlignment) % 3;
    int row = static_cast<int>(childAlignment) / 3;
    Vec2 spare{available.x - used.x, available.y - used.y};
    return {spare.x * 0.5f * static_cast<float>(column), spare.y * 0.5f * static_cast<float>(row)};
}

} // namespace engine

DAYLILY_RECORD(engine::RectOffset) {
    d.Field("left", &engine::RectOffset::left);
    d.Field("right", &engine::RectOffset::right);
    d.Field("top", &engine::RectOffset::top);
    d.Field("bottom", &engine::RectOffset::bottom);
}
