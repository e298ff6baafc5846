#pragma once
// The store's "Do you really want to buy ...?" popup, as a consumable's buy
// button sees it: the store sells the consumables and sits above them, so a
// consumable finds the confirmation by this face.

#include <functional>
#include <string>

namespace game {

class PurchaseConfirmation {
public:
    virtual ~PurchaseConfirmation() = default;

    /// Opens the confirmation; `onConfirm` runs once the player says yes.
    virtual void ShowPurchaseConfirmation(const std::string& purchaseId, const std::string& itemName,
                                          std::function<void()> onConfirm) = 0;
};

} // namespace game
