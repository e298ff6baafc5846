#pragma once
// Children in one line: stacked downwards (vertical) or left to right
// (horizontal), `spacing` apart, each at its own size along the line. Across
// the line a child keeps its size, or fills the group's inner size when the
// cross-axis control is on (childControlWidth for a vertical group,
// childControlHeight for a horizontal one).

#include "engine/ui/LayoutGroup.hpp"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childControlWidth = false;
    bool childControlHeight = false;

    Vec2 PreferredSize() const override;
    void Arrange() override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    bool vertical_;
};

} // namespace engine
