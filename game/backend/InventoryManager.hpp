#pragma once
// The player's profile hub. For now it holds the jump count that every launch
// adds to; balances, cosmetics and saving join it with the profile.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"

#include <string>

namespace game {

class InventoryManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Jumps made over the player's whole history (kept in memory until saved).
    int JumpsTaken = 0;

    /// One more jump; memory only.
    void IncreaseJumpsAmount() { ++JumpsTaken; }

};

} // namespace game
