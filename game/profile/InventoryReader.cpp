/*
 * Gathers the player's inventory by asking the economy service for one page after another, passing
 * each page's marker into the next query, until a page comes without one.
 */
#include "game/profile/InventoryReader.hpp"

#include "services/Services.hpp"

#include <set>
#include <stdexcept>
#include <string>

namespace game {

engine::Task<std::vector<services::PlayersInventoryItem>> InventoryReader::ReadAll() {
    std::vector<services::PlayersInventoryItem> all;
    services::InventoryQuery query;
    query.ItemsPerFetch = kItemsPerPage;
    std::set<std::string> markers;
    for (;;) {
        services::InventoryPage page = co_await services::Services::Suite().Economy().GetInventory(query);
        // Moves the items out of the page, which only its Next is still needed from. 250 items in
        // full pages of 100 take three requests.
        for (services::PlayersInventoryItem& item : page.Items) all.push_back(std::move(item));
        if (!page.Next) break;
        // A marker seen before would loop for ever over the same pages.
        if (!markers.insert(*page.Next).second) {
            throw std::runtime_error("The inventory's page marker \"" + *page.Next + "\" came back twice.");
        }
        query.After = page.Next;
    }
    co_return all;
}

} // namespace game
