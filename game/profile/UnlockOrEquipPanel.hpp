#pragma once
// The store's player page panel for one item, per kind (skin, costume,
// trail), beside the profile hub on its object: an owned item offers "Equip"
// (greyed out while it is the equipped one), any other "Unlock - 10 coins".
// An unlock adds the item to the economy inventory first and takes the coins
// once it is held. What is owned and equipped is CosmeticsOwnership's, the
// coins the Wallet's, both on the same object.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/cosmetics/CosmeticsCatalog.hpp"

namespace game {

class CosmeticsOwnership;

class UnlockOrEquipPanel : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// What an unlock costs, for every item of every kind.
    static constexpr int UnlockPriceCoins = 10;

    // ---- Scene references: the panel of each kind ----------------------------
    engine::Ref<engine::GameObject> Skin_ItemNameAndEquipButtonHolder;
    engine::Ref<engine::Button> Skin_UnlockOrEquipButton;
    engine::Ref<engine::Text> Skin_UnlockOrEquipButtonText;
    engine::Ref<engine::GameObject> Costume_ItemNameAndEquipButtonHolder;
    engine::Ref<engine::Button> Costume_UnlockOrEquipButton;
    engine::Ref<engine::Text> Costume_UnlockOrEquipButtonText;
    engine::Ref<engine::GameObject> Trail_ItemNameAndEquipButtonHolder;
    engine::Ref<engine::Button> Trail_UnlockOrEquipButton;
    engine::Ref<engine::Text> Trail_UnlockOrEquipButtonText;

    /// Open the equip or unlock panel for an item.
    void HandleSkinButtonPress(int id);
    void HandleCostumeButtonPress(int id);
    void HandleTrailButtonPress(int id);
    /// Set the equipped id and refresh the panel; the frog is not dressed.
    void EquipSkin(int id);
    void EquipCostume(int id);
    void EquipTrail(int id);
    /// Closes the skins' panel (leaving the store).
    void HideSkinPanel();
    /// The unlock of one item for UnlockPriceCoins coins (logged, never raises).
    engine::Task<void> UnlockItem(CosmeticKind kind, int id);

private:
    struct Kind {
        const char* word; // "skin", as the log lines name the kind
        engine::Ref<engine::GameObject>* holder;
        engine::Ref<engine::Button>* button;
        engine::Ref<engine::Text>* buttonText;
    };
    Kind Of(CosmeticKind kind);
    void Show(CosmeticKind kind, int id);
    void Equip(CosmeticKind kind, int id);
    CosmeticsOwnership& Ownership() const;

    /// An unlock is on its way: a second one waits for its own click.
    bool unlockInProgress_ = false;
};

} // namespace game
