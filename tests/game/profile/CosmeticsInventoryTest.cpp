// The cosmetics beside the profile hub: owned lists read from every page of
// the economy inventory, the wardrobe's grids, trying items on, the store's
// equip or unlock panel, grants, and unlocks that last beyond the scene.

#include "CosmeticsFixture.hpp"

#include <gtest/gtest.h>

namespace {

using cosmeticstest::CosmeticsFixture;

class CosmeticsInventoryTest : public CosmeticsFixture {};

// Item 1 of each kind counts as owned without an entry in the inventory, which gives each grid its
// one button. Owning is not wearing: with nothing saved the equipped id is 0, so the frog takes
// the looks at index 0. The skin icon still shows skin 1, while the costume and trail icons stay
// untouched.
TEST_F(CosmeticsInventoryTest, AnEmptyInventoryGivesOneButtonPerGridAndANewFrogWearsIndexZero) {
    ReturningPlayer({});
    StartProfile();
    EXPECT_EQ(GridIcons(Wardrobe().frogGridParent), std::vector<std::string>{"skin_icon_1"});
    EXPECT_EQ(GridIcons(Wardrobe().costumeGridParent), std::vector<std::string>{"costume_icon_1"});
    EXPECT_EQ(GridIcons(Wardrobe().trailGridParent), std::vector<std::string>{"trail_icon_1"});
    EXPECT_EQ(frog->playerGetSkin, Dresser().skins[0]);
    EXPECT_EQ(frog->playerGetCostune, Dresser().costumes[0]);
    EXPECT_EQ(frog->pTrail, Dresser().trails[0]);
    EXPECT_EQ(Wardrobe().equippedFrogIcon->sprite->name, "skin_icon_1");
    EXPECT_EQ(Wardrobe().equippedCostumeIcon->sprite, nullptr) << "nothing saved: left as the scene has it";
    EXPECT_EQ(Wardrobe().equippedTrailIcon->sprite, nullptr);
    EXPECT_EQ(Wardrobe().Item(game::CosmeticKind::Skin, 17)->Name, "Orange-Blue Frog");
    EXPECT_EQ(Wardrobe().Item(game::CosmeticKind::Costume, 10)->Name, "Football Helmet");
    EXPECT_EQ(Wardrobe().Item(game::CosmeticKind::Trail, 4)->Name, "Red Beam");
}

// One saved id leads to two places: costume 12 is the look at costumes[12] but the icon at index
// 11 of the wardrobe's list. Checking both the pose and the icon catches a shift by one in either.
TEST_F(CosmeticsInventoryTest, AReturningPlayersFrogWearsTheSavedItems) {
    ReturningPlayer({{"EquippedSkin", "3"}, {"EquippedCostume", "12"}, {"EquippedTrail", "9"}}, 0, 0,
                    {"SKIN_3_RED_FROG", "COSTUME_12_TOP_HAT", "TRAIL_9_BUBBLES"});
    StartProfile();
    EXPECT_EQ(frog->playerGetSkin, Dresser().skins[3]);
    EXPECT_EQ(frog->playerGetCostune, Dresser().costumes[12]);
    EXPECT_EQ(frog->pTrail, Dresser().trails[9]);
    EXPECT_EQ(frog->cIdle->name, "costume_12_idle");
    EXPECT_EQ(Wardrobe().equippedFrogIcon->sprite->name, "skin_icon_3");
    EXPECT_EQ(Wardrobe().equippedCostumeIcon->sprite->name, "costume_icon_12");
    EXPECT_EQ(Wardrobe().equippedTrailIcon->sprite->name, "trail_icon_9");
}

// "SKIN_5" ends after its number and is passed over, while the two instances of "SKIN_5_X" each
// count. With the skin owned from the start this gives 1, 5, 5. "WARP_TICKET" belongs to no
// cosmetic kind and adds no button.
TEST_F(CosmeticsInventoryTest, OnlyIdsWithAnUnderscoreAfterTheNumberCountAndEachInstanceGivesAButton) {
    ReturningPlayer({}, 0, 0, {"SKIN_5", "SKIN_5_X", "SKIN_5_X", "COSTUME_12_TOP_HAT", "WARP_TICKET"});
    StartProfile();
    EXPECT_EQ(hub->GetCosmeticsOwnership().Owned(game::CosmeticKind::Skin), (std::vector<int>{1, 5, 5}));
    EXPECT_EQ(GridIcons(Wardrobe().frogGridParent), (std::vector<std::string>{"skin_icon_1", "skin_icon_5", "skin_icon_5"}));
    EXPECT_EQ(GridIcons(Wardrobe().costumeGridParent), (std::vector<std::string>{"costume_icon_1", "costume_icon_12"}));
}

// The 101 instances and the skin owned from the start make 102. The newest one is skin 32, beyond
// the first hundred, so reading a single page would miss it, and the grant that follows would then
// add a second instance.
TEST_F(CosmeticsInventoryTest, ItemsOnLaterInventoryPagesCountAsOwned) {
    ReturningPlayer({});
    // More instances than the largest page holds, the newest last.
    for (int i = 0; i < 100; ++i) Await(Suite().Economy().AddInventoryItem("SKIN_3_RED_FROG"));
    Await(Suite().Economy().AddInventoryItem("SKIN_32_COOL_FROG"));
    StartProfile();
    ASSERT_EQ(hub->GetCosmeticsOwnership().Owned(game::CosmeticKind::Skin).size(), 102u);
    EXPECT_EQ(hub->GetCosmeticsOwnership().Owned(game::CosmeticKind::Skin).back(), 32);
    Await(hub->GetOwnedInventory().GiveSkinIfNotOwned(32, "SKIN_32_COOL_FROG"));
    EXPECT_TRUE(log.Contains("Player already owns skin 32."));
    EXPECT_EQ(HeldInstances("SKIN_32_COOL_FROG"), 1);
}

TEST_F(CosmeticsInventoryTest, AGrantShowsAtOnceAndAnOwnedSkinGrantedAgainMakesNoCall) {
    ReturningPlayer({});
    StartProfile();
    Await(hub->GetOwnedInventory().GiveSkinIfNotOwned(3, "SKIN_3_RED_FROG"));
    EXPECT_EQ(GridIcons(Wardrobe().frogGridParent), (std::vector<std::string>{"skin_icon_1", "skin_icon_3"}));
    // The first grant must reach the economy before the calls are made to fail, or the fault would
    // hit that grant and not the repeated one.
    ASSERT_TRUE(BookingsThrough());
    Suite().Faults().FailAlways("Economy.AddInventoryItem", services::FaultKind::Failure);
    Await(hub->GetOwnedInventory().GiveSkinIfNotOwned(3, "SKIN_3_RED_FROG"));
    EXPECT_TRUE(log.Contains("Player already owns skin 3."));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "granting skin 3")) << "the failing service was never asked";
    EXPECT_EQ(HeldInstances("SKIN_3_RED_FROG"), 1);
}

// Child 0 of a grid is the item owned from the start, so child 1 is the one this player was given.
// A press has to change the frog, the name, the equipped id and the icon together, yet leave the
// stored keys alone.
TEST_F(CosmeticsInventoryTest, AGridButtonDressesTheFrogAndEquipsWithoutSaving) {
    ReturningPlayer({}, 0, 0, {"SKIN_3_RED_FROG", "TRAIL_9_BUBBLES"});
    StartProfile();
    Wardrobe().frogGridParent->GetChild(1)->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(frog->playerGetSkin, Dresser().skins[3]);
    EXPECT_EQ(frog->pIdle->name, "skin_3_idle") << "UpdateSkins copied the poses";
    EXPECT_EQ(TextOf(Wardrobe().SelectedFrogNameText), "Red Frog");
    EXPECT_EQ(hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Skin), 3);
    EXPECT_EQ(Wardrobe().equippedFrogIcon->sprite->name, "skin_icon_3");
    Wardrobe().trailGridParent->GetChild(1)->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(frog->pTrail, Dresser().trails[9]);
    EXPECT_EQ(hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Trail), 9);
    EXPECT_EQ(Wardrobe().equippedTrailIcon->sprite->name, "trail_icon_9");
    Frames(5);
    EXPECT_EQ(Stored("EquippedSkin"), std::nullopt) << "a selection is stored only when the store closes";

    // The save writes all three keys, also for a kind that was not touched: no costume was chosen,
    // so "0" is stored for it.
    Await(hub->GetCosmeticsOwnership().SaveInventory());
    EXPECT_EQ(Stored("EquippedSkin"), "3");
    EXPECT_EQ(Stored("EquippedCostume"), "0");
    EXPECT_EQ(Stored("EquippedTrail"), "9");
    EXPECT_TRUE(log.Contains("Inventory saved successfully."));
}

// The three states are walked through in turn: worn gives "Equip" that cannot be pressed, owned
// but not worn gives "Equip" that can, and not owned gives the price.
TEST_F(CosmeticsInventoryTest, ThePanelOffersEquipOrUnlock) {
    ReturningPlayer({{"EquippedSkin", "1"}}, 0, 0, {"SKIN_3_RED_FROG"});
    StartProfile();
    // The same button serves each skin the panel shows, so this pointer stays good through the
    // presses below.
    engine::Button* button = ItemPanel().Skin_UnlockOrEquipButton.Get();

    ItemPanel().HandleSkinButtonPress(1);
    EXPECT_TRUE(ItemPanel().Skin_ItemNameAndEquipButtonHolder->activeSelf());
    EXPECT_EQ(TextOf(ItemPanel().Skin_UnlockOrEquipButtonText), "Equip");
    EXPECT_FALSE(button->interactable) << "the skin already worn";

    ItemPanel().HandleSkinButtonPress(3);
    EXPECT_EQ(TextOf(ItemPanel().Skin_UnlockOrEquipButtonText), "Equip");
    ASSERT_TRUE(button->interactable);
    button->Press();
    EXPECT_TRUE(log.Contains("Equipped skin: 3"));
    EXPECT_EQ(hub->GetCosmeticsOwnership().Equipped(game::CosmeticKind::Skin), 3);
    EXPECT_FALSE(button->interactable) << "the panel now shows the worn skin";

    ItemPanel().HandleCostumeButtonPress(4);
    EXPECT_EQ(TextOf(ItemPanel().Costume_UnlockOrEquipButtonText), "Unlock - 10 coins");
    // This player has no coins, yet the button can be pressed: the balance is checked on the press
    // and not when the offer is shown.
    EXPECT_TRUE(ItemPanel().Costume_UnlockOrEquipButton->interactable);
}

TEST_F(CosmeticsInventoryTest, UnlockingNeedsTenCoinsAndLastsBeyondTheScene) {
    struct Case {
        std::int64_t coins;
        bool unlocks;
    };
    ReturningPlayer({});
    // The two cases stand on either side of the price: 9 coins are refused and stay 9, 10 coins
    // pay for the skin and leave 0. The refused try leaves no instance behind, so the second pass
    // starts with the same inventory.
    for (Case c : {Case{9, false}, Case{10, true}}) {
        SCOPED_TRACE(c.coins);
        Await(Suite().Economy().SetBalance("COIN", c.coins));
        StartProfile();
        // The press is judged by the wallet's balance, so it has to be loaded first. Otherwise the
        // refusal could come from a balance that had not arrived.
        ASSERT_TRUE(RunUntil([this] { return hub->GetWallet().BalancesLoaded(); }));
        ItemPanel().HandleSkinButtonPress(5);
        ItemPanel().Skin_UnlockOrEquipButton->Press();
        Frames(30);
        EXPECT_EQ(log.Contains("Not enough coins to unlock this skin."), !c.unlocks);
        EXPECT_EQ(log.Contains("Unlocked skin: 5"), c.unlocks);
        // The granted id is the catalogue's own for skin 5, although the test economy also holds
        // "SKIN_5" and "SKIN_5_X".
        EXPECT_EQ(HeldInstances("SKIN_5_DESATURATED_PURPLE_FROG"), c.unlocks ? 1 : 0);
        EXPECT_EQ(Held("COIN"), c.unlocks ? 0 : c.coins);
        EXPECT_EQ(hub->GetWallet().Coins(), c.unlocks ? 0 : c.coins);
        if (c.unlocks) {
            EXPECT_EQ(TextOf(ItemPanel().Skin_UnlockOrEquipButtonText), "Equip");
            EXPECT_TRUE(log.Contains("Inventory saved successfully."));
            // The next start rebuilds the owned list from the economy inventory.
            StartProfile();
            EXPECT_EQ(hub->GetCosmeticsOwnership().Owned(game::CosmeticKind::Skin), (std::vector<int>{1, 5}));
        }
        // Without this the refusal logged in the first pass would still be found in the second,
        // where it must be absent.
        log.Clear();
    }
}

// With 25 coins the price is no obstacle, so only the failing grant can stop the unlock. Both the
// wallet and the service must still show 25: a charge made before the grant, or a wallet lowered
// ahead of the answer, would show as 15.
TEST_F(CosmeticsInventoryTest, AnUnlockTheEconomyRefusesChargesNothing) {
    ReturningPlayer({}, 25);
    StartProfile();
    ASSERT_TRUE(RunUntil([this] { return hub->GetWallet().BalancesLoaded(); }));
    Suite().Faults().FailAlways("Economy.AddInventoryItem", services::FaultKind::Failure);
    ItemPanel().HandleTrailButtonPress(4);
    ItemPanel().Trail_UnlockOrEquipButton->Press();
    Frames(30);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Economy error while unlocking trail 4"));
    EXPECT_EQ(hub->GetWallet().Coins(), 25);
    EXPECT_EQ(Held("COIN"), 25);
    EXPECT_EQ(hub->GetCosmeticsOwnership().Owned(game::CosmeticKind::Trail), std::vector<int>{1});
    EXPECT_EQ(TextOf(ItemPanel().Trail_UnlockOrEquipButtonText), "Unlock - 10 coins");
    EXPECT_TRUE(ItemPanel().Trail_UnlockOrEquipButton->interactable) << "the player may try again";
}

TEST_F(CosmeticsInventoryTest, TheWindowTabsShowOneWindowAndClearItsName) {
    StartProfile();
    // Written by hand so that there is a name to clear; a text that was empty from the start would
    // prove nothing.
    Wardrobe().SelectedCostumeNameText->text = "Clown";
    Wardrobe().ToggleCostumeWindow();
    EXPECT_FALSE(Wardrobe().frogWindow->activeSelf());
    EXPECT_TRUE(Wardrobe().costumeWindow->activeSelf());
    EXPECT_FALSE(Wardrobe().trailWindow->activeSelf());
    EXPECT_EQ(TextOf(Wardrobe().SelectedCostumeNameText), "");
}

} // namespace
