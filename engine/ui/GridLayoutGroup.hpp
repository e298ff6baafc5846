#pragma once
// Children in a grid of equal cells, row by row from the top-left: every
// child takes `cellSize`; cells are `spacing` apart. constraintCount fixes the
// number of columns; 0 fits as many columns as the inner width holds (at
// least one).

#include "engine/ui/LayoutGroup.hpp"

namespace engine {

class GridLayoutGroup : public LayoutGroup {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    Vec2 cellSize{100.0f, 100.0f};
    Vec2 spacing;
    int constraintCount = 0;

    /// Columns for the current width.
    int Columns() const;
    Vec2 PreferredSize() const override;
    void Arrange() override;
};

} // namespace engine
