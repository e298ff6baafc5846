/*
 * Spends a warp ticket and turns the running scene over to tomorrow's map. Buying, counting and
 * deleting tickets come from ConsumableItem; the overrides here supply the count, the texts and
 * the test that a ticket can take effect. UseWarpTicket deletes the ticket first and then starts
 * LoadTomorrowsLevel, which activates the new day before it touches the map, ghosts and boards, as
 * those steps depend on the switch. The ghosts load on their own while the score is posted and the
 * lists are fetched.
 */
#include "game/consumables/PlayTomorrowsMapItem.hpp"

#include "engine/core/Find.hpp"
#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/daily/DayManager.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/boards/LeaderboardManager.hpp"
#include "game/boards/RankedLists.hpp"
#include "game/boards/RivalGhosts.hpp"
#include "game/profile/SaveGameManager.hpp"
#include "game/profile/SavedNumber.hpp"
#include "game/daily/SeedManager.hpp"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace game {

using engine::Log;

PlayTomorrowsMapItem::PlayTomorrowsMapItem()
    : ConsumableItem({"WARP_TICKET", "BUY_WARP_TICKET", "Warp Ticket", "Warp Ticket"}) {}

void PlayTomorrowsMapItem::Start() { engine::FireAndForget(StartUp(), "Starting the warp ticket item"); }

void PlayTomorrowsMapItem::RefreshWarpItemsAmount() {
    if (engine::Text* text = ownedLeapTickets.Get()) text->text = "Owned: " + std::to_string(HeldWarpItems);
    if (engine::Button* button = leapTicketButton.Get()) button->interactable = HeldWarpItems != 0;
}

void PlayTomorrowsMapItem::UpdateOwnedTicketsAmountInStore() {
    if (engine::Text* text = ownedLeapTicketsAmountInStore.Get()) {
        text->text = "OWNED: " + std::to_string(HeldWarpItems);
    }
}

// Buy has already taken the costs off the wallet by now, so the refreshed coins and rubies include
// them.
void PlayTomorrowsMapItem::AfterPurchase() {
    if (InventoryManager* hub = invManager.Get()) {
        hub->GetWallet().UpdateCoinsUI();
        hub->GetWallet().UpdateRubiesUI();
    }
}

bool PlayTomorrowsMapItem::ReadyToUse() {
    // Tomorrow is known only once today's date and tomorrow's seed are: a
    // ticket spent before then would buy nothing.
    DayManager* days = dayManager.Get();
    SeedManager* seeds = seedManager.Get();
    if (!days || !seeds || !days->IsGameOpenDateKnown() || days->WeekDay.empty() || !seeds->IsTomorrowsSeedKnown()) {
        Log::Warning("The warp ticket is kept: tomorrow's map is not known yet.");
        return false;
    }
    // A second ticket would be deleted with no further map to open.
    if (days->isNextDaysMapInProgress) {
        Log::Warning("The warp ticket is kept: tomorrow's map is already open.");
        return false;
    }
    return true;
}

void PlayTomorrowsMapItem::HandleUseWarpTicket() {
    // The Ref is a parameter, not a capture: a coroutine keeps its parameters, while captures
    // would die with this temporary lambda at the first wait.
    engine::FireAndForget([](engine::Ref<PlayTomorrowsMapItem> self) -> engine::Task<void> {
        if (self) co_await self->UseWarpTicket();
    }(this), "Using a warp ticket");
}

engine::Task<bool> PlayTomorrowsMapItem::UseWarpTicket() {
    const bool used = co_await Use();
    if (!used) co_return false;
    // Not awaited, so true means that the ticket was spent, not that the map has finished loading.
    engine::FireAndForget(LoadTomorrowsLevel(), "Loading tomorrow's map");
    co_return true;
}

engine::Task<void> PlayTomorrowsMapItem::LoadTomorrowsLevel() {
    DayManager* days = dayManager.Get();
    // Comes first, so a refusal leaves the map and ghosts of today in place.
    if (!days || !days->ActivateWarpItem()) {
        Log::Error("Tomorrow's map could not be opened.");
        co_return;
    }
    if (SeedManager* seeds = seedManager.Get()) seeds->LoadTomorrowsMap();
    // Must run before tomorrow's ghosts are requested, because the search goes by name and would
    // remove those as well.
    DeleteTodaysGhosts();
    engine::FireAndForget(InstantiateTomorrowsGhosts(), "Loading tomorrow's ghosts");
    if (engine::GameObject* control = leapTicketMainMenuButton.Get()) control->SetActive(false);
    LeaderboardManager* boards = LeaderboardManager::Instance();
    if (!boards) co_return;
    // Awaited so that the lists below are read after the posting has ended.
    co_await boards->PostDefaultScoreWithRetry(3, 1000);
    RankedLists* lists = RankedLists::Instance();
    if (!lists) co_return;
    co_await lists->FetchScoresOnGameOpenWithScroll(3, 1000);
    // Looked up again, as the lists may have gone during the fetch.
    if ((lists = RankedLists::Instance())) lists->UpdateDateForTomorrowTopHundredLeaderboard();
}

void PlayTomorrowsMapItem::DeleteTodaysGhosts() {
    // Collected first and destroyed after the walk, so that no object is destroyed while the
    // objects are being visited.
    std::vector<engine::GameObject*> ghosts;
    engine::detail::ForEachObject(false, [&ghosts](engine::GameObject& object) {
        std::string name = object.name();
        // Lower case makes "Ghost" and "GHOST" match alike; the unsigned char matters because
        // tolower is undefined for negative values.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (name.find("ghost") != std::string::npos) ghosts.push_back(&object);
        return false; // visit every object
    });
    for (engine::GameObject* ghost : ghosts) engine::Destroy(ghost);
    Log::Info("All 'ghost' objects have been removed.");
}

engine::Task<void> PlayTomorrowsMapItem::InstantiateTomorrowsGhosts() {
    // The target score when there is no save manager or the saved value is missing or empty.
    int target = 3;
    if (SaveGameManager* store = SaveGameManager::Instance()) {
        std::optional<std::string> saved = co_await store->LoadDataWithRetry("TomorrowHighScore", 3, 1000);
        if (saved && !saved->empty()) {
            std::optional<int> value = SavedNumber::ParseInt(*saved);
            // Text that is no whole number ends the ghost loading here, before a board is read.
            if (!value) throw std::runtime_error("The saved TomorrowHighScore is not a whole number: " + *saved);
            target = *value;
        }
    }
    if (RivalGhosts* ghosts = RivalGhosts::Instance()) {
        // With a range of 5 the first 25 board entries are read to find up to five rivals.
        co_await ghosts->FetchScoresAroundTargetWithRetryForTomorrow(target, 5, 3, 1000);
    }
}

} // namespace game

// HeldWarpItems is left out on purpose of loading: the count is fetched from the inventory at
// start.
DAYLILY_COMPONENT(game::PlayTomorrowsMapItem) {
    using P = game::PlayTomorrowsMapItem;
    d.Field("seedManager", &P::seedManager);
    d.Field("dayManager", &P::dayManager);
    d.Field("invManager", &P::invManager);
    d.Field("priceInStoreUI", &P::priceInStoreUI);
    d.Field("ownedLeapTicketsAmountInStore", &P::ownedLeapTicketsAmountInStore);
    d.Field("ownedLeapTickets", &P::ownedLeapTickets);
    d.Field("leapTicketButton", &P::leapTicketButton);
    d.Field("leapTicketMainMenuButton", &P::leapTicketMainMenuButton);
    d.Action("HandleBuyWarpTicket", &P::HandleBuyWarpTicket);
    d.Action("HandleUseWarpTicket", &P::HandleUseWarpTicket);
}
