// What the player owns and wears: only skins, costumes and trails are kept,
// each instance counts, item 1 is always owned after start-up, and the
// equipped ids are stored as they stand.

#include "CosmeticsFixture.hpp"

#include <gtest/gtest.h>

namespace {

using cosmeticstest::CosmeticsFixture;
using game::CosmeticKind;

class CosmeticsOwnershipTest : public CosmeticsFixture {};

TEST_F(CosmeticsOwnershipTest, OnlySkinsCostumesAndTrailsAreOwnedAndEquipped) {
    // The only stored item is a costume, so the trail list checked below holds nothing but the
    // default.
    ReturningPlayer({}, 0, 0, {"COSTUME_12_TOP_HAT"});
    StartProfile();
    game::CosmeticsOwnership& cosmetics = hub->GetCosmeticsOwnership();
    EXPECT_EQ(&cosmetics, hub->gameObject()->GetComponent<game::CosmeticsOwnership>()) << "on the hub's object";
    EXPECT_EQ(cosmetics.Owned(CosmeticKind::Costume), (std::vector<int>{1, 12}));
    EXPECT_EQ(cosmetics.Owned(CosmeticKind::Trail), std::vector<int>{1}) << "item 1 is always owned";

    cosmetics.AddOwned(CosmeticKind::Trail, 5);
    cosmetics.AddOwned(CosmeticKind::Trail, 5);
    // Repeats stay in the list, so its length counts instances and not distinct ids.
    EXPECT_EQ(cosmetics.Owned(CosmeticKind::Trail), (std::vector<int>{1, 5, 5})) << "every instance counts";
    EXPECT_TRUE(cosmetics.Owns(CosmeticKind::Trail, 5));
    EXPECT_FALSE(cosmetics.Owns(CosmeticKind::Skin, 5));

    // A kind that is not kept must leave no trace in either call: the list stays empty without
    // even the default item 1, the equipped id stays 0, and the decoration stock gains nothing.
    cosmetics.AddOwned(CosmeticKind::Decoration, 3);
    cosmetics.SetEquipped(CosmeticKind::Decoration, 3);
    EXPECT_TRUE(cosmetics.Owned(CosmeticKind::Decoration).empty()) << "decorations are the decoration stock's";
    EXPECT_EQ(cosmetics.Equipped(CosmeticKind::Decoration), 0);
    EXPECT_TRUE(hub->GetDecorationStock().Owned().empty());
}

TEST_F(CosmeticsOwnershipTest, TheEquippedIdsAreStoredAsTheyStand) {
    // The loaded skin 2 is not touched again, so it has to survive a save made for the other two
    // kinds.
    ReturningPlayer({{"EquippedSkin", "2"}});
    StartProfile();
    game::CosmeticsOwnership& cosmetics = hub->GetCosmeticsOwnership();
    // This player was granted neither costume 7 nor trail 3, so SetEquipped takes an id without
    // asking whether it is owned.
    cosmetics.SetEquipped(CosmeticKind::Costume, 7);
    cosmetics.SetEquipped(CosmeticKind::Trail, 3);
    Await(cosmetics.SaveEquipped());
    EXPECT_EQ(Stored("EquippedSkin"), "2");
    EXPECT_EQ(Stored("EquippedCostume"), "7");
    EXPECT_EQ(Stored("EquippedTrail"), "3");
}

} // namespace
