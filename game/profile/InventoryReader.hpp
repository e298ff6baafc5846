#pragma once
// Reads the signed-in player's whole economy inventory, following every page.
// The service answers a page at a time (20 instances unless asked otherwise),
// so a reader that stopped at the first page would miss the newest items:
// everything that counts what a player owns (the profile's owned lists, the
// store's owned set, the consumables' counts) reads through this.

#include "engine/core/Task.hpp"
#include "services/economy/EconomyTypes.hpp"

#include <vector>

namespace game {

class InventoryReader {
public:
    /// The largest page the service gives, so a big inventory takes few requests.
    static constexpr int kItemsPerPage = 100;

    /// Every instance, oldest first. A failure of any page reaches the caller
    /// (a partial list would read as "not owned"), as does an answer whose
    /// next page marker does not move on.
    static engine::Task<std::vector<services::PlayersInventoryItem>> ReadAll();
};

} // namespace game
