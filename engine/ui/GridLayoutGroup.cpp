/*
 * Lays children out in equal cells. Columns settles the column count, from which PreferredSize and
 * Arrange derive the same block size; Arrange then aligns that block within the padding and places
 * each child.
 */
#include "engine/ui/GridLayoutGroup.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

// With 320 inside the padding, cells of 100 and spacing 10, (320 + 10) / 110 gives 3. The small
// addend stops float error from turning an exact fit into one column fewer.
int GridLayoutGroup::Columns() const {
    if (constraintCount > 0) return constraintCount;
    const RectTransform* own = OwnRect();
    float inner = own ? own->rect().width - padding.left - padding.right : 0.0f;
    float step = cellSize.x + spacing.x;
    // Negative spacing can cancel the cell width, which would leave nothing valid to divide by.
    if (step <= 0.0f) return 1;
    // n cells need n * cell + (n - 1) * spacing.
    return std::max(1, static_cast<int>(std::floor((inner + spacing.x) / step + 1e-4f)));
}

Vec2 GridLayoutGroup::PreferredSize() const {
    int count = static_cast<int>(LayoutChildren().size());
    // Unused columns take no width, but an empty grid still counts one.
    int columns = std::min(Columns(), std::max(count, 1));
    // Division rounded up: 7 children in 3 columns need 3 rows.
    int rows = count == 0 ? 0 : (count + Columns() - 1) / Columns();
    float w = columns * cellSize.x + std::max(columns - 1, 0) * spacing.x;
    float h = rows * cellSize.y + std::max(rows - 1, 0) * spacing.y;
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void GridLayoutGroup::Arrange() {
    RectTransform* own = OwnRect();
    if (!own) return;
    auto children = LayoutChildren();
    int columns = Columns();
    int count = static_cast<int>(children.size());
    int usedColumns = std::min(columns, std::max(count, 1));
    int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    Vec2 used{usedColumns * cellSize.x + std::max(usedColumns - 1, 0) * spacing.x,
              rows * cellSize.y + std::max(rows - 1, 0) * spacing.y};
    Vec2 size = own->rect().size();
    Vec2 shift = AlignmentShift(used, {size.x - padding.left - padding.right, size.y - padding.top - padding.bottom});
    for (int i = 0; i < count; ++i) {
        // Child 4 of a three-column grid lands in column 1, row 1.
        int col = i % columns, row = i / columns;
        Vec2 offset{padding.left + shift.x + col * (cellSize.x + spacing.x),
                    padding.top + shift.y + row * (cellSize.y + spacing.y)};
        Place(*children[static_cast<size_t>(i)], offset, cellSize);
    }
}

} // namespace engine

// The inherited padding and childAlignment are described here along with the grid's own fields.
DAYLILY_COMPONENT(engine::GridLayoutGroup) {
    d.Field("padding", &engine::LayoutGroup::padding);
    d.Field("childAlignment", &engine::LayoutGroup::childAlignment);
    d.Field("cellSize", &engine::GridLayoutGroup::cellSize);
    d.Field("spacing", &engine::GridLayoutGroup::spacing);
    d.Field("constraintCount", &engine::GridLayoutGroup::constraintCount);
}
