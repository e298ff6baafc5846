#pragma once
// What the profile hub's saves need, kept apart from the hub: the guards of
// the stored totals, and the totals as the hub held them when it went. A save
// started in one scene (the run's coins on the death screen, say) then still
// finishes after the scene has been reloaded, and still never writes a total
// whose stored value was not known.

#include "engine/core/Object.hpp"
#include "game/profile/StoredTotalGuard.hpp"

#include <cstdint>

namespace game {

class InventoryManager;

struct ProfileSaveState {
    StoredTotalGuard coins;
    StoredTotalGuard rubies;
    StoredTotalGuard jumps;
    /// The hub while it lives; its totals are read from it at the moment of a save.
    engine::Ref<InventoryManager> hub;
    /// The totals when the hub went.
    std::int64_t coinsLeft = 0;
    std::int64_t rubiesLeft = 0;
    int jumpsLeft = 0;
};

} // namespace game
