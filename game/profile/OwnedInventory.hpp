#pragma once
// What the player holds in the economy inventory, beside the profile hub on
// its object: the start-up fetch that fills the owned cosmetics
// (CosmeticsOwnership) and the decoration counts (DecorationStock), the
// skins granted as rewards, and the grids that show what is owned.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "game/profile/CosmeticsOwnership.hpp"
#include "game/profile/DecorationStock.hpp"
#include "game/profile/WardrobePanel.hpp"

#include <string>

namespace game {

class OwnedInventory : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Rebuilds the owned lists and decoration counts from the economy
    /// inventory; on an error they stay as they were.
    engine::Task<void> FetchPlayerOwnedInventory();
    /// Grants one skin through the economy item `skinIdName` unless it is owned
    /// already: booked, once per `requestId`. Errors are logged and
    /// swallowed, so callers always go on.
    engine::Task<void> GiveSkinIfNotOwned(int skinId, std::string skinIdName, std::string requestId = {});
    /// Rebuilds the wardrobe's grids and icons and the decoration bar from what is owned.
    void RefreshInventoryGrids();

private:
    CosmeticsOwnership& Cosmetics() const;
    DecorationStock& Decorations() const;
    WardrobePanel& Wardrobe() const;

    mutable engine::Ref<CosmeticsOwnership> cosmetics_;
    mutable engine::Ref<DecorationStock> decorations_;
    mutable engine::Ref<WardrobePanel> wardrobe_;
};

} // namespace game
