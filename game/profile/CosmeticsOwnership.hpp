#pragma once
// The player's skins, costumes and trails, beside the profile hub on its
// object: the owned lists (one entry per economy instance) and the equipped
// ids with their saves ("EquippedSkin", "EquippedCostume", "EquippedTrail").
// The lists and ids change only through the methods below; the wardrobe
// (WardrobePanel) and the store's panel (UnlockOrEquipPanel) read and change
// them from here.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Task.hpp"
#include "game/cosmetics/CosmeticsCatalog.hpp"

#include <vector>

namespace game {

class CosmeticsOwnership : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// The owned ids of a kind, in the order they were gained; empty for a
    /// kind that is not a skin, costume or trail.
    const std::vector<int>& Owned(CosmeticKind kind) const;
    bool Owns(CosmeticKind kind, int id) const;
    /// The equipped id of a kind; 0 while nothing is saved (and for any other kind).
    int Equipped(CosmeticKind kind) const;

    /// The owned ids as the economy inventory holds them; nothing for any other kind.
    void SetOwned(CosmeticKind kind, std::vector<int> ids);
    /// One more owned copy (a grant, a purchase or an unlock); nothing for
    /// any other kind.
    void AddOwned(CosmeticKind kind, int id);
    /// The default item 1 of each kind is owned, whatever the inventory held.
    void EnsureDefaultItems();
    /// The equipped id of a kind, in memory only; nothing for any other kind.
    void SetEquipped(CosmeticKind kind, int id);

    /// Stores "EquippedSkin", "EquippedCostume" and "EquippedTrail" in that
    /// order, each after the last; an error ends it and reaches the caller.
    engine::Task<void> SaveEquipped();
    /// SaveEquipped, then logs; an error ends it and reaches the caller.
    engine::Task<void> SaveInventory();
    /// Starts SaveInventory without waiting (the wardrobe's close, an unlock).
    void ManualSave();

private:
    std::vector<int>* OwnedList(CosmeticKind kind);
    int* EquippedSlot(CosmeticKind kind);

    std::vector<int> skins_;
    std::vector<int> costumes_;
    std::vector<int> trails_;
    int equippedSkin_ = 0;
    int equippedCostume_ = 0;
    int equippedTrail_ = 0;
};

} // namespace game
