/*
 * Builds a complete store scene at each load of "Store" and gives tests the steps to open it, find
 * a button, buy and wait for the result. The constructor prepares what must exist before any
 * scene: the economy file, a service suite that reads it, the clock and the scene's builder. Each
 * load then runs BuildScene, BuildProfileScene and BuildStore in turn, and BuildStore lets a
 * derived fixture add objects through BuildMore before the store wakes. The usual path in a test
 * is StartStore, ButtonOf, Buy, SettlePurchase.
 */
#pragma once
// The profile scene with the store: the four catalog grids and the daily
// store's grid, coin and ruby button templates, the confirmation and error
// popups, the two consumable items with their texts, and a death screen for
// the ad-skipper's revive. The economy is the small one of EconomyDoc, written
// to a file of the test's own; the device clock is pinned at a chosen time.

#include "../profile/ProfileFixture.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/util/DeviceClock.hpp"
#include "game/store/InventoryItemMetadata.hpp"
#include "game/consumables/PlayTomorrowsMapItem.hpp"
#include "game/consumables/ReplaceAdItem.hpp"
#include "game/run/GameOverScript.hpp"
#include "game/store/StoreCatalogManager.hpp"
#include "support/TempFolder.hpp"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace storetest {

/// An inventory item of the test economy.
inline nlohmann::json Item(const std::string& id, const std::string& name, const std::string& availability = "") {
    // The availability decides where an item is offered: "notforsale" and "dailystore" keep it out
    // of the catalog grids, and the default leaves it in.
    return {{"id", id},
            {"name", name},
            {"customData", {{"iconSpritesheet", ""}, {"availability", availability}, {"rarity", "common"}}}};
}
// The id serves as the name too. Costs and rewards are arrays of the entries made by Q, and an
// entry may name a currency or an item.
inline nlohmann::json Purchase(const std::string& id, nlohmann::json costs, nlohmann::json rewards) {
    return {{"id", id}, {"name", id}, {"costs", std::move(costs)}, {"rewards", std::move(rewards)}};
}
inline nlohmann::json Q(const std::string& id, int amount) { return {{"id", id}, {"amount", amount}}; }

/// A small economy: every catalog case once, two daily skins, a daily
/// decoration that the furniture bundle rewards first, and the consumables
/// (the ad-skipper also rewarded by a cheaper pack listed after its own purchase).
inline nlohmann::json EconomyDoc() {
    nlohmann::json doc;
    // All currencies start at 0, so a player's balances come from what the test passes to
    // ReturningPlayer. GEM exists to give one purchase a currency the store does not handle.
    doc["currencies"] = {{{"id", "COIN"}, {"name", "Coin"}, {"initial", 0}},
                         {{"id", "RUBY"}, {"name", "Ruby"}, {"initial", 0}},
                         {{"id", "GEM"}, {"name", "Gem"}, {"initial", 0}}};
    // The ids carry meaning: the prefix picks the grid and the number is the one used in the
    // ownership lists. The two consumables at the end have no custom data and no grid prefix.
    doc["inventoryItems"] = {Item("SKIN_3_RED_FROG", "Skin 3 Red Frog"),
                             Item("TRAIL_2_SPARKS", "Trail 2 Sparks"),
                             Item("SKIN_4_GEM_FROG", "Skin 4 Gem Frog"),
                             Item("SKIN_9_CHOCOLATE_FROG", "Skin 9 Chocolate Frog"),
                             Item("COSTUME_5_HAT", "Costume 5 Hat", "notforsale"),
                             Item("DECORATIVE_2_LAMP", "Decorative 2 Lamp"),
                             Item("SKIN_7_SILVER_FROG", "Skin 7 Silver Frog", "dailystore"),
                             Item("SKIN_8_GOLD_FROG", "Skin 8 Gold Frog", "dailystore"),
                             Item("DECORATIVE_15_SOFA", "Decorative 15 Sofa", "dailystore"),
                             {{"id", "REPLACE_AD"}, {"name", "ReplaceAd Item"}},
                             {{"id", "WARP_TICKET"}, {"name", "Warp Ticket"}}};
    // The order matters. The bundle stands first, so code that took the first purchase rewarding
    // the sofa would show 150 rubies instead of the 60 coins of BUY_SOFA. BUY_AD_PACK stands after
    // BUY_REPLACE_AD, so a search for the last or cheapest offer would show 7 coins instead of
    // 100.
    doc["virtualPurchases"] = {
        Purchase("BUY_FURNITURE_BUNDLE", {Q("RUBY", 150)}, {Q("DECORATIVE_15_SOFA", 1), Q("DECORATIVE_2_LAMP", 1)}),
        Purchase("BUY_COINS_ONLY", {Q("RUBY", 1)}, {Q("COIN", 10)}),
        Purchase("BUY_RED_AND_SPARKS", {Q("COIN", 30)}, {Q("SKIN_3_RED_FROG", 1), Q("TRAIL_2_SPARKS", 1)}),
        Purchase("BUY_GEM_FROG", {Q("GEM", 5)}, {Q("SKIN_4_GEM_FROG", 1)}),
        Purchase("BUY_CHOCOLATE", {Q("COIN", 100)}, {Q("SKIN_9_CHOCOLATE_FROG", 1)}),
        Purchase("BUY_HAT", {Q("COIN", 1)}, {Q("COSTUME_5_HAT", 1)}),
        Purchase("BUY_LAMP", {Q("RUBY", 40)}, {Q("DECORATIVE_2_LAMP", 1)}),
        Purchase("BUY_SILVER", {Q("COIN", 200)}, {Q("SKIN_7_SILVER_FROG", 1)}),
        Purchase("BUY_GOLD", {Q("RUBY", 20)}, {Q("SKIN_8_GOLD_FROG", 1)}),
        Purchase("BUY_SOFA", {Q("COIN", 60)}, {Q("DECORATIVE_15_SOFA", 1)}),
        Purchase("BUY_REPLACE_AD", {Q("COIN", 100)}, {Q("REPLACE_AD", 1)}),
        Purchase("BUY_WARP_TICKET", {Q("RUBY", 50)}, {Q("WARP_TICKET", 1)}),
        Purchase("BUY_AD_PACK", {Q("COIN", 7)}, {Q("REPLACE_AD", 2)})};
    return doc;
}

/// 2030-03-04 10:00:00.250 UTC.
inline engine::DeviceClock::TimePoint StartTime() {
    using namespace std::chrono;
    // The quarter second keeps the clock off a whole second, so rounding in a countdown becomes
    // visible: to midnight UTC there remain 13:59:59.750.
    return sys_days{year{2030} / 3 / 4} + hours{10} + milliseconds{250};
}

class StoreFixture : public profiletest::ProfileFixture {
protected:
    // The file must be written before RebuildSuite, which takes its path from the settings. The
    // rebuilt suite is then installed in the platform, so that the game code reaches the same
    // services on which the tests set their faults.
    StoreFixture() {
        std::ofstream(economyFile_) << EconomyDoc().dump();
        settings.economyFile = economyFile_;
        RebuildSuite();
        platform.Install<services::ServiceSuite>(&Suite());
        now = StartTime();
        // The lambda reads `now` at each call, so a test moves the device clock by assigning to
        // it. It is given its start value first.
        platform.SetDeviceClock([this] { return now; });
        // The lambda only registers the builder. BuildMore is virtual and is reached when a scene
        // loads, after the derived fixture has been constructed.
        engine->RegisterScene("Store", [this](engine::Scene&) {
            BuildScene();
            BuildProfileScene();
            BuildStore();
        });
    }

    static engine::TemplateRef ButtonTemplate(const std::string& name) {
        // `name` is captured by value because the template keeps the lambda after this function
        // has returned. The child names must match what the store and TextOfChild look up.
        return std::make_shared<engine::Template>(name, [name](engine::GameObject* parent) {
            auto* root = engine::GameObject::Create(name, parent);
            root->AddComponent<engine::Button>();
            engine::GameObject::Create("Icon", root)->AddComponent<engine::Image>();
            engine::GameObject::Create("Amount", root)->AddComponent<engine::Text>();
            engine::GameObject::Create("ButtonText", root)->AddComponent<engine::Text>()->text = "Buy";
            return root;
        });
    }

    void BuildStore() {
        engine::GameObject* object = engine::GameObject::Create("Store");
        // The object stays inactive until its fields are set, so the component does not wake with
        // null references. The last line of this method activates it.
        object->SetActive(false);
        store = object->AddComponent<game::StoreCatalogManager>();
        store->purchaseConfirmationPopup = engine::GameObject::Create("Confirmation");
        store->confirmationText = Label("Question");
        store->yesButton = engine::GameObject::Create("Yes")->AddComponent<engine::Button>();
        store->noButton = engine::GameObject::Create("No")->AddComponent<engine::Button>();
        store->skinsGridParent = engine::GameObject::Create("Skins");
        store->costumesGridParent = engine::GameObject::Create("Costumes");
        store->trailsGridParent = engine::GameObject::Create("Trails");
        store->decorationsGridParent = engine::GameObject::Create("Decorations");
        store->dailyStoreGridParent = engine::GameObject::Create("Daily");
        store->dailyStoreTimerText = Label("Timer");
        store->catalogItemPrefabCoin = ButtonTemplate("CoinButton");
        store->catalogItemPrefabRuby = ButtonTemplate("RubyButton");
        store->inventoryManager = hub;
        store->StoreErrorPopup = engine::GameObject::Create("StoreError");
        store->StoreErrorPopup->SetActive(false);
        store->StoreErrorPopupMessage = Label("StoreErrorMessage");

        gameOver = engine::GameObject::Create("GameOver")->AddComponent<game::GameOverScript>();
        adSkipper = engine::GameObject::Create("ReplaceAdItem")->AddComponent<game::ReplaceAdItem>();
        adSkipper->invManager = hub;
        adSkipper->gameOverManager = gameOver;
        adSkipper->amountAvailableInStore = Label("AdSkipperOwned");
        adSkipper->priceInStoreUI = Label("AdSkipperPrice");
        warp = engine::GameObject::Create("PlayTomorrowsMapItem")->AddComponent<game::PlayTomorrowsMapItem>();
        warp->invManager = hub;
        warp->priceInStoreUI = Label("WarpPrice");
        warp->ownedLeapTickets = Label("WarpOwnedMenu");
        warp->ownedLeapTicketsAmountInStore = Label("WarpOwnedStore");
        warp->leapTicketButton = engine::GameObject::Create("WarpUse")->AddComponent<engine::Button>();
        warp->leapTicketMainMenuButton = engine::GameObject::Create("WarpControl");
        store->tomorrowMapItemManager = warp;
        // The last chance to add to the scene before the store wakes. What a derived fixture
        // builds here can already use `hub`, `store` and `warp`.
        BuildMore();
        object->SetActive(true);
    }
    /// More of the scene (a day tracker, say) before the store wakes.
    virtual void BuildMore() {}

    /// Loads the scene and runs until the profile, the catalog and the consumables are in place.
    void StartStore(int maxFrames = 900) {
        // One frame is run first so that the new scene replaces the pointers read by the condition
        // below.
        engine->LoadScene("Store");
        Frames(1);
        ASSERT_TRUE(RunUntil(
            [this] {
                // The pointers are tested before they are used. A child in the skins grid stands
                // for a filled catalog, so the economy needs at least one skin on sale. The two
                // price lines show that the consumables have finished as well.
                return hub && hub->IsInitialized() && store && store->skinsGridParent->childCount() > 0 &&
                       log.Contains("Fetched price for WARP_TICKET") && log.Contains("Fetched price for REPLACE_AD");
            },
            maxFrames))
            << ::testing::PrintToString(log.Messages());
    }

    /// The catalog or daily button that sells `itemId`.
    engine::GameObject* ButtonOf(const engine::Ref<engine::GameObject>& grid, const std::string& itemId) {
        // Returns the first match, or null if the grid does not sell the item. Buy and TextOfChild
        // use the pointer at once, so pass the grid that belongs to the id.
        for (const auto& child : grid->children()) {
            auto* meta = child->GetComponent<game::InventoryItemMetadata>();
            if (meta && meta->ItemId == itemId) return child.get();
        }
        return nullptr;
    }
    /// The catalog grid of an item id's kind.
    const engine::Ref<engine::GameObject>& GridFor(const std::string& itemId) const {
        // rfind with position 0 matches a prefix and nothing further in. Any id without one of the
        // three prefixes is sent to the decorations, so an unknown kind gives no error here.
        if (itemId.rfind("SKIN_", 0) == 0) return store->skinsGridParent;
        if (itemId.rfind("COSTUME_", 0) == 0) return store->costumesGridParent;
        if (itemId.rfind("TRAIL_", 0) == 0) return store->trailsGridParent;
        return store->decorationsGridParent;
    }
    static std::string TextOfChild(engine::GameObject* button, const char* name) {
        return button->FindChild(name)->GetComponent<engine::Text>()->text;
    }
    /// Clicks the button, then "yes" on the confirmation.
    void Buy(engine::GameObject* button) {
        // The first press opens the confirmation and the second answers it in the same frame. The
        // purchase itself may still be running afterwards, so follow with SettlePurchase before
        // checking results.
        button->GetComponent<engine::Button>()->Press();
        store->yesButton->Press();
    }
    /// Runs until no purchase is under way.
    void SettlePurchase() {
        // Also returns quickly for a purchase refused at once, so it says nothing about success.
        // The two extra frames let the updates that follow a result take place.
        ASSERT_TRUE(RunUntil([this] { return !store->IsPurchaseInProgress(); }, 900));
        Frames(2);
    }

    engine::DeviceClock::TimePoint now;
    // These pointers are null until the first load, belong to the scene and are set anew at each
    // load; read them again after a restart.
    game::StoreCatalogManager* store = nullptr;
    game::GameOverScript* gameOver = nullptr;
    game::ReplaceAdItem* adSkipper = nullptr;
    game::PlayTomorrowsMapItem* warp = nullptr;

private:
    // Must be declared before the path, which is built from it, because members are initialised in
    // the order of declaration.
    const TempFolder economyFolder_{"store-economy"};
    const std::filesystem::path economyFile_ = economyFolder_ / "economy.json";
};

} // namespace storetest
