#pragma once
// One row of a cosmetics table as the grids and the panel show it.

#include "engine/render/Sprite.hpp"

#include <memory>
#include <string>

namespace game {

struct InventoryItem {
    /// The item's number, 1 upward.
    int ID = 0;
    /// The grid and equipped icon; none when the scene has no sprite for it.
    std::shared_ptr<const engine::Sprite> Icon;
    /// Display name.
    std::string Name;
};

} // namespace game
