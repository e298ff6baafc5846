// Owned cosmetics and decorations from the item ids of an economy inventory.

#include "game/profile/OwnedItems.hpp"

#include <gtest/gtest.h>

namespace {

using game::OwnedItems;

TEST(OwnedItemsTest, EachRecognisedInstanceCountsOnceAfterTheDefaults) {
    OwnedItems owned = OwnedItems::FromItemIds({"SKIN_3_RED_FROG", "SKIN_3_RED_FROG", "COSTUME_2_TOP_HAT",
                                                "TRAIL_1_BUBBLES", "DECORATIVE_13_POTTEDPLANT",
                                                "DECORATIVE_13_POTTEDPLANT", "SKIN_32_COOL_FROG"});
    // The default comes first and the rest follow in the order of the ids, with repeats kept.
    EXPECT_EQ(owned.skins, (std::vector<int>{1, 3, 3, 32}));
    EXPECT_EQ(owned.costumes, (std::vector<int>{1, 2}));
    // The default 1 and the stored trail 1 both count, so the number stands twice.
    EXPECT_EQ(owned.trails, (std::vector<int>{1, 1}));
    // Decorations are a count for each id and have no default.
    EXPECT_EQ(owned.decorations, (std::map<int, int>{{13, 2}}));
}

TEST(OwnedItemsTest, IdsOutsideTheSchemeAreIgnored) {
    // The first two ids name no kind. The others name one but lack a number, lack the part after
    // it, or have a number too large for an int. The empty id is skipped too.
    OwnedItems owned = OwnedItems::FromItemIds(
        {"REPLACE_AD", "WARP_TICKET", "SKIN_X_FROG", "SKIN_7", "SKIN__FROG", "SKIN_99999999999_BIG", ""});
    EXPECT_EQ(owned.skins, std::vector<int>{1});
    EXPECT_EQ(owned.costumes, std::vector<int>{1});
    EXPECT_EQ(owned.trails, std::vector<int>{1});
    EXPECT_TRUE(owned.decorations.empty());
}

TEST(OwnedItemsTest, TheFirstKindFoundAnywhereInTheIdDecides) {
    // The kinds are tried in order, skin first, wherever they stand in the id.
    OwnedItems owned = OwnedItems::FromItemIds({"COSTUME_4_SKIN_5_MIX", "BUNDLE_TRAIL_6_GLOW"});
    // The first id counts as skin 5 and as nothing else, so its costume 4 is dropped.
    EXPECT_EQ(owned.skins, (std::vector<int>{1, 5}));
    EXPECT_EQ(owned.costumes, std::vector<int>{1});
    EXPECT_EQ(owned.trails, (std::vector<int>{1, 6}));
}

} // namespace
