/*
 * Drives one holder with a button for each cosmetic kind, where the same button either equips an
 * owned item or starts its unlock. Pressing an item leads to Show, which rewires the button for
 * that kind and id; Equip and UnlockItem change the ownership component and then call Show again,
 * so the button matches the new state. One flag, shared by the kinds, is up while an unlock's
 * inventory request is open.
 */
#include "game/profile/UnlockOrEquipPanel.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/profile/CosmeticsOwnership.hpp"
#include "game/profile/Wallet.hpp"
#include "services/Services.hpp"
#include "services/economy/EconomyException.hpp"

#include <exception>
#include <optional>
#include <string>

namespace game {

using engine::Log;

// Gives the log word and pointers to the panel's own references for a kind, so the other methods
// need no branches per kind. The pointers lead into this panel, so a Kind must not be used after
// the panel is gone. A kind other than costume or trail gets the skin controls.
UnlockOrEquipPanel::Kind UnlockOrEquipPanel::Of(CosmeticKind kind) {
    switch (kind) {
    case CosmeticKind::Costume:
        return {"costume", &Costume_ItemNameAndEquipButtonHolder, &Costume_UnlockOrEquipButton,
                &Costume_UnlockOrEquipButtonText};
    case CosmeticKind::Trail:
        return {"trail", &Trail_ItemNameAndEquipButtonHolder, &Trail_UnlockOrEquipButton, &Trail_UnlockOrEquipButtonText};
    default:
        return {"skin", &Skin_ItemNameAndEquipButtonHolder, &Skin_UnlockOrEquipButton, &Skin_UnlockOrEquipButtonText};
    }
}

CosmeticsOwnership& UnlockOrEquipPanel::Ownership() const {
    // Beside the panel, as the profile hub keeps it (added when the object has none).
    CosmeticsOwnership* ownership = gameObject()->GetComponent<CosmeticsOwnership>();
    return ownership ? *ownership : *gameObject()->AddComponent<CosmeticsOwnership>();
}

void UnlockOrEquipPanel::Show(CosmeticKind kind, int id) {
    Kind v = Of(kind);
    if (engine::GameObject* holder = v.holder->Get()) holder->SetActive(true);
    engine::Button* button = v.button->Get();
    auto setText = [&v](const char* text) {
        if (engine::Text* t = v.buttonText->Get()) t->text = text;
    };
    const CosmeticsOwnership& ownership = Ownership();
    if (ownership.Owns(kind, id)) {
        setText("Equip");
        // The button serves every item of its kind, so the listener of the item shown before has
        // to go first, or one click would act on both.
        if (button) button->onClick.RemoveAllListeners();
        if (id == ownership.Equipped(kind)) {
            if (button) button->interactable = false;
            // Returning here skips the last line of the method, which would enable the button
            // again; the equipped item is left with no listener.
            return;
        }
        if (button) button->onClick.AddListener([this, kind, id] { Equip(kind, id); });
    } else {
        setText("Unlock - 10 coins");
        if (button) {
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this, kind, id] {
                engine::FireAndForget(UnlockItem(kind, id), "Unlocking a cosmetic item");
            });
        }
    }
    if (button) button->interactable = true;
}

void UnlockOrEquipPanel::Equip(CosmeticKind kind, int id) {
    // Has to come before Show, which compares the id with Equipped to disable the button.
    Ownership().SetEquipped(kind, id);
    Log::Info(std::string("Equipped ") + Of(kind).word + ": " + std::to_string(id));
    Show(kind, id);
}

void UnlockOrEquipPanel::HandleSkinButtonPress(int id) { Show(CosmeticKind::Skin, id); }
void UnlockOrEquipPanel::HandleCostumeButtonPress(int id) { Show(CosmeticKind::Costume, id); }
void UnlockOrEquipPanel::HandleTrailButtonPress(int id) { Show(CosmeticKind::Trail, id); }
void UnlockOrEquipPanel::EquipSkin(int id) { Equip(CosmeticKind::Skin, id); }
void UnlockOrEquipPanel::EquipCostume(int id) { Equip(CosmeticKind::Costume, id); }
void UnlockOrEquipPanel::EquipTrail(int id) { Equip(CosmeticKind::Trail, id); }

void UnlockOrEquipPanel::HideSkinPanel() {
    if (engine::GameObject* holder = Skin_ItemNameAndEquipButtonHolder.Get()) holder->SetActive(false);
}

engine::Task<void> UnlockOrEquipPanel::UnlockItem(CosmeticKind kind, int id) {
    Kind v = Of(kind);
    Wallet* wallet = gameObject()->GetComponent<Wallet>();
    // A balance equal to the price is enough. An object without a wallet is treated like one with
    // too few coins.
    if (!wallet || wallet->Coins() < UnlockPriceCoins) {
        Log::Info(std::string("Not enough coins to unlock this ") + v.word + ".");
        co_return;
    }
    // Disabling the button does not suffice: showing another item enables it again while the
    // request is open, and the other kinds have buttons of their own.
    if (unlockInProgress_) {
        Log::Warning("An unlock is already on its way; {0} {1} waits for its own click.", v.word, id);
        co_return;
    }
    // Looked up before the flag is raised, so an id the catalog lacks ends here with nothing to
    // undo.
    std::optional<std::string> itemId = CosmeticsCatalog::EconomyId(kind, id);
    if (!itemId) {
        Log::Error("There is no {0} {1} to unlock.", v.word, id);
        co_return;
    }
    // The owned lists are rebuilt from the economy inventory at every start, so
    // the item goes there first; the coins are taken only once it is held.
    unlockInProgress_ = true;
    if (engine::Button* button = v.button->Get()) button->interactable = false;
    try {
        co_await services::Services::Suite().Economy().AddInventoryItem(*itemId);
    } catch (const services::EconomyException& e) {
        // No coins were taken and no ownership recorded yet, so lowering the flag and showing the
        // item again is enough to allow another try.
        unlockInProgress_ = false;
        Log::Error("Economy error while unlocking {0} {1}: {2}", v.word, id, services::ToString(e.Reason()));
        Show(kind, id);
        co_return;
    } catch (const std::exception& e) {
        unlockInProgress_ = false;
        Log::Error("Error while unlocking {0} {1}: {2}", v.word, id, e.what());
        Show(kind, id);
        co_return;
    }
    unlockInProgress_ = false;
    try {
        co_await wallet->RemoveCoins(UnlockPriceCoins);
    } catch (const std::exception& e) {
        // Logged without returning: the inventory already holds the item, so ownership is still
        // recorded below.
        Log::Error("The coins for {0} {1} were taken here but not saved: {2}", v.word, id, e.what());
    }
    // Comes before Show, which asks Owns whether to offer "Equip" or "Unlock".
    Ownership().AddOwned(kind, id);
    Log::Info(std::string("Unlocked ") + v.word + ": " + std::to_string(id));
    Show(kind, id);
    Ownership().ManualSave();
}

} // namespace game

DAYLILY_COMPONENT(game::UnlockOrEquipPanel) {
    using P = game::UnlockOrEquipPanel;
    d.Field("Skin_ItemNameAndEquipButtonHolder", &P::Skin_ItemNameAndEquipButtonHolder);
    d.Field("Skin_UnlockOrEquipButton", &P::Skin_UnlockOrEquipButton);
    d.Field("Skin_UnlockOrEquipButtonText", &P::Skin_UnlockOrEquipButtonText);
    d.Field("Costume_ItemNameAndEquipButtonHolder", &P::Costume_ItemNameAndEquipButtonHolder);
    d.Field("Costume_UnlockOrEquipButton", &P::Costume_UnlockOrEquipButton);
    d.Field("Costume_UnlockOrEquipButtonText", &P::Costume_UnlockOrEquipButtonText);
    d.Field("Trail_ItemNameAndEquipButtonHolder", &P::Trail_ItemNameAndEquipButtonHolder);
    d.Field("Trail_UnlockOrEquipButton", &P::Trail_UnlockOrEquipButton);
    d.Field("Trail_UnlockOrEquipButtonText", &P::Trail_UnlockOrEquipButtonText);
    // These actions take only an item id, as the kind is fixed by the method chosen; the press
    // handlers just show the item, while the equip ones change what is equipped at once.
    d.Action("HandleSkinButtonPress", &P::HandleSkinButtonPress);
    d.Action("HandleCostumeButtonPress", &P::HandleCostumeButtonPress);
    d.Action("HandleTrailButtonPress", &P::HandleTrailButtonPress);
    d.Action("EquipSkin", &P::EquipSkin);
    d.Action("EquipCostume", &P::EquipCostume);
    d.Action("EquipTrail", &P::EquipTrail);
}
