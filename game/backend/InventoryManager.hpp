#pragma once
// The player's profile hub: one per scene, rebuilt with every reload. It holds
// the currency totals, the jump count and the owned skins while the scene
// lives; nothing here is static, so other components hold a scene reference or
// look the one hub of the scene up when they need it.
//
// Coins and rubies live in the economy service; the hub keeps a local total of
// each, and every save sends that whole total. The profile load at scene start
// (which sets IsInitialized) and the economy calls come with the account and
// economy services; until those are connected the saving operations fail
// loudly instead of pretending, and IsInitialized stays false.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Text.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace game {

class InventoryManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Local coin total (the economy's "COIN" balance once loaded).
    int64_t OwnedCoins = 0;
    /// Local ruby total (the economy's "RUBY" balance once loaded).
    int64_t OwnedRubies = 0;
    /// Jumps made over the player's whole history (kept in memory until saved).
    int JumpsTaken = 0;
    /// Ids of the skins the player owns (duplicates possible: one per inventory instance).
    std::vector<int> OwnedSkins;

    // Balance labels.
    engine::Ref<engine::Text> CoinsUIText;
    engine::Ref<engine::Text> CoinsInGameUIText;
    engine::Ref<engine::Text> CoinsInStoreUIText;
    engine::Ref<engine::Text> RubiesUIText;
    engine::Ref<engine::Text> RubiesInStoreUIText;

    /// True once the profile has been loaded at scene start; other components poll it.
    bool IsInitialized() const { return isInitialized_; }

    /// One more jump; memory only.
    void IncreaseJumpsAmount() { ++JumpsTaken; }

    /// Adds to the local coin total only: no label refresh, no save.
    void AddCoins(int amount) { OwnedCoins += amount; }
    /// Shows OwnedCoins on the three coin labels.
    void UpdateCoinsUI();
    /// Shows OwnedRubies on the two ruby labels.
    void UpdateRubiesUI();

    /// Adds to the ruby total, shows it, then waits for the save; a failed save
    /// reaches the caller (the local total keeps the new value).
    engine::Task<void> AddRubiesReward(int amount);
    /// Sends the local ruby total to the economy service. Fails while no
    /// economy service is connected.
    virtual engine::Task<void> SaveRubiesIntoCloud();
    /// Grants one skin through the economy item `skinIdName` unless it is owned
    /// already. Errors are logged and swallowed, so callers always go on.
    engine::Task<void> GiveSkinIfNotOwned(int skinId, std::string skinIdName);

protected:
    // Set by the profile load once it has finished.
    bool isInitialized_ = false;
};

} // namespace game
