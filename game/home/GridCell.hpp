#pragma once
// A cell of the home grid: x to the right, y upwards, from the grid's origin.

#include <compare>
#include <string>

namespace game {

struct GridCell {
    int x = 0;
    int y = 0;

    auto operator<=>(const GridCell&) const = default;
    /// "(x, y)", as the grid's log lines write a cell.
    std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};

} // namespace game
