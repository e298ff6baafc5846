#pragma once
// The cosmetics and decorations a player owns, read from the item ids of the
// player's economy inventory. An id names its kind and table number as
// KIND_n_NAME ("SKIN_3_RED_FROG", "DECORATIVE_13_POTTEDPLANT"); each instance
// counts once, so an id may appear more than once in a list. Ids of other
// items (the consumables) are ignored.

#include <map>
#include <string>
#include <vector>

namespace game {

struct OwnedItems {
    std::vector<int> skins;
    std::vector<int> costumes;
    std::vector<int> trails;
    /// Decoration id to owned copies.
    std::map<int, int> decorations;

    /// The default item 1 of each cosmetics list first, then one entry per
    /// recognised instance, in the order given.
    static OwnedItems FromItemIds(const std::vector<std::string>& itemIds);
};

} // namespace game
