#pragma once
// The four poses of one frog skin or one costume. The costume is drawn over
// the skin with the same pose, so both come as the same kind of record.

#include "engine/render/Sprite.hpp"

#include <memory>

namespace game {

struct PlayerSprite {
    /// The item's number in its cosmetics table.
    int Id = 0;
    std::shared_ptr<const engine::Sprite> idle;    // standing still
    std::shared_ptr<const engine::Sprite> jump;    // rising
    std::shared_ptr<const engine::Sprite> fall;    // falling
    std::shared_ptr<const engine::Sprite> success; // after a scored landing
};

} // namespace game
