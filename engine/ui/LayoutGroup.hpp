#pragma once
// Base of the layout groups (VerticalLayoutGroup, HorizontalLayoutGroup,
// GridLayoutGroup): they place the active children of their object, in
// hierarchy order, inside its rectangle less `padding`, at every layout pass
// (UISystem's, or ScrollRect's before it measures its content). A placed child
// is pinned to the group's top-left corner (its anchors become (0, 1)); its
// pivot is respected. Children being destroyed this frame are left out.
// With a ContentSizeFitter on the same object, the object takes the size its
// children need (PreferredSize).

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Vector.hpp"
#include "engine/ui/TextAnchor.hpp"

#include <vector>

namespace engine {

class RectTransform;

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class LayoutGroup : public Component {
public:
    RectOffset padding;
    /// Where the children sit when they need less room than the group has.
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    /// The size the children need, padding included.
    virtual Vec2 PreferredSize() const = 0;
    /// Places the children.
    virtual void Arrange() = 0;

protected:
    RectTransform* OwnRect() const;
    std::vector<RectTransform*> LayoutChildren() const;
    /// Puts a child's top-left corner at `offset` from the group's top-left
    /// corner (x right, y down), at `size`.
    void Place(RectTransform& child, Vec2 offset, Vec2 size) const;
    /// Shift that aligns a block of `used` size in `available` room, per childAlignment.
    Vec2 AlignmentShift(Vec2 used, Vec2 available) const;
};

} // namespace engine
