#pragma once
// What the profile's saves need, kept apart from the wallet and the jump count: the
// guards of the stored totals, and the totals as they held them when they went. A save
// started in one scene (the run's coins on the death screen, say) then still
// finishes after the scene has been reloaded, and still never writes a total
// whose stored value was not known.

#include "engine/core/Object.hpp"
#include "game/profile/StoredTotalGuard.hpp"

#include <cstdint>

namespace game {

class JumpCount;
class Wallet;

struct ProfileSaveState {
    StoredTotalGuard coins;
    StoredTotalGuard rubies;
    StoredTotalGuard jumps;
    /// The wallet and the jump count while they live; their totals are read
    /// from them at the moment of a save.
    engine::Ref<Wallet> wallet;
    engine::Ref<JumpCount> jumpCount;
    /// The wallet's totals when it went.
    std::int64_t coinsLeft = 0;
    std::int64_t rubiesLeft = 0;
    /// The jump count when it went.
    int jumpsLeft = 0;
};

} // namespace game
