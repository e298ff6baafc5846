// The decoration grid: the placement rules (support, the border ring, the
// room's bounds, covered cells), hold-to-remove and tap-to-flip in decorate
// mode only, the preview agreeing with the drop, and the overlay.

#include "HomeFixture.hpp"

#include "engine/render/LineRenderer.hpp"

#include <gtest/gtest.h>

namespace {

using game::GridCell;
using game::ItemType;
using hometest::HomeFixture;
using hometest::Item;

class GridManagerTest : public HomeFixture {};

// An item that stands before the attempt. x and y name its lower left cell, from which its width
// and height extend.
struct Placed {
    int x, y;
    engine::TemplateRef item;
};

// The warning is null exactly when placed is true, and the test uses it to choose between checking
// a refusal and checking the placed item.
struct PlacementCase {
    const char* name;
    std::vector<Placed> before;
    GridCell at;
    engine::TemplateRef item;
    bool placed;
    const char* warning; // the refusal's log line
};

// The room is ten cells wide and nine high including its ring, so its free cells run from (1, 1)
// to (8, 7). Ring cells hold up what stands on them, and solids may also be put into the ring,
// while floating items and platforms may not.
TEST_F(GridManagerTest, PlacementFollowsSupportTheRingTheRoomAndCoveredCells) {
    const auto solid = Item("Chair", 1, 1, ItemType::Solid);
    const auto solidWide = Item("Table", 2, 1, ItemType::Solid);
    const auto floating = Item("Painting", 1, 1, ItemType::Floating);
    const auto floatingWide = Item("Banner", 2, 1, ItemType::Floating);
    const auto platform = Item("Shelf", 1, 1, ItemType::Platform);
    const auto platformWide = Item("Plank", 2, 1, ItemType::Platform);
    // An item without width has no cell below it to search for support, so it is refused even on
    // the floor.
    const auto flat = Item("Flat", 0, 1, ItemType::Solid);
    const char* noSupport = "Cannot place solid item: no support below.";
    // One supported cell is enough: the wide solid at (4, 2) covers (4, 2) and (5, 2), and a
    // platform at (5, 1) carries it, while a floating item there does not. The warning names the
    // cell that failed, not the one aimed at: a wide floating item at (8, 3) is refused for (9,
    // 3). At (4, 9) the ceiling below would give support, but the cell is outside the room.
    const std::vector<PlacementCase> cases = {
        {"solid on the floor", {}, {3, 1}, solid, true, nullptr},
        {"solid over an empty cell", {}, {3, 2}, solid, false, noSupport},
        {"solid half on a platform", {{5, 1, platform}}, {4, 2}, solidWide, true, nullptr},
        {"solid half on a floating item", {{5, 1, floating}}, {4, 2}, solidWide, false, noSupport},
        {"solid on a solid", {{3, 1, solid}}, {3, 2}, solid, true, nullptr},
        {"floating in mid-air", {}, {4, 5}, floating, true, nullptr},
        {"floating on the wall", {}, {0, 3}, floating, false, "Cannot place item at (0, 3): either out of bounds or already occupied."},
        {"solid in the floor corner of the wall", {}, {9, 1}, solid, true, nullptr},
        {"solid on a covered cell", {{9, 1, solid}}, {9, 1}, solid, false, "Cannot place item at (9, 1): either out of bounds or already occupied."},
        {"platform in the wall", {}, {9, 4}, platform, false, "Cannot place item at (9, 4): either out of bounds or already occupied."},
        {"solid in the wall, held by the wall", {}, {9, 4}, solid, true, nullptr},
        {"wide solid reaching into the wall", {{8, 2, solid}}, {8, 3}, solidWide, true, nullptr},
        {"wide floating reaching into the wall", {}, {8, 3}, floatingWide, false, "Cannot place item at (9, 3): either out of bounds or already occupied."},
        {"wide platform reaching into the wall", {{8, 2, solid}}, {8, 3}, platformWide, false, "Cannot place item at (9, 3): either out of bounds or already occupied."},
        {"solid over a platform's cell", {{4, 1, platform}}, {4, 1}, solid, false, "Cannot place item at (4, 1): either out of bounds or already occupied."},
        // The default grid is 32 cells wide; the room ends at its wall.
        {"floating outside the room", {}, {12, 4}, floating, false, "Cannot place item at (12, 4): either out of bounds or already occupied."},
        {"wide floating at the grid's edge", {}, {31, 5}, floatingWide, false, "Cannot place item at (31, 5): either out of bounds or already occupied."},
        {"solid on the ceiling's far side", {}, {4, 9}, solid, false, "Cannot place item at (4, 9): either out of bounds or already occupied."},
        {"solid of no width", {}, {3, 1}, flat, false, noSupport},
    };
    for (const PlacementCase& c : cases) {
        SCOPED_TRACE(c.name);
        grid->ClearAllDecorations();
        // LoadPlaceItem does not ask for support, which lets a case put a chair at (8, 2) with
        // nothing under it. PlaceItem would refuse that.
        for (const Placed& p : c.before) ASSERT_TRUE(grid->LoadPlaceItem(p.x, p.y, p.item));
        // placedItems counts covered cells and not items, so even a partly placed wide item would
        // change its size.
        const size_t cellsBefore = grid->placedItems.size();
        // Cleared after the setup, so that the warning found below comes from this attempt.
        log.Clear();
        EXPECT_EQ(grid->PlaceItem(c.at.x, c.at.y, c.item), c.placed);
        if (c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
            EXPECT_EQ(grid->placedItems.size(), cellsBefore) << "a refusal leaves the grid as it was";
        } else {
            engine::GameObject* item = grid->GetPlacedItemAt(c.at.x, c.at.y);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->name(), c.item->name() + "(Clone)");
            // The item sits at the centre of its anchor cell whatever its width: the two-cell
            // table placed at (4, 2) stands at (4.5, 2.5).
            EXPECT_FLOAT_EQ(item->transform().position().x, static_cast<float>(c.at.x) + 0.5f);
            EXPECT_FLOAT_EQ(item->transform().position().y, static_cast<float>(c.at.y) + 0.5f);
        }
    }
}

TEST_F(GridManagerTest, TheRingHasThirtyFourCellsAndTheOverlayALineAtEveryCellEdge) {
    // Two rows of ten cells and two columns of seven between them make 34. The corners belong to
    // the rows and are counted once.
    EXPECT_EQ(grid->restrictedCells.size(), 34u);
    EXPECT_TRUE(grid->restrictedCells.count({0, 0}) && grid->restrictedCells.count({9, 8}) &&
                grid->restrictedCells.count({0, 7}) && grid->restrictedCells.count({9, 1}));
    EXPECT_FALSE(grid->restrictedCells.count({1, 1}) || grid->restrictedCells.count({8, 7}));
    ASSERT_TRUE(grid->gridInitialized);
    engine::GameObject* overlay = grid->gridOverlay.Get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->name(), "GridOverlay");
    // A grid of 32 by 32 cells has 33 edges in each direction, so 66 lines. The first is the
    // vertical one at x = 0, running the full height.
    EXPECT_EQ(overlay->childCount(), 66);
    auto* first = overlay->GetChild(0)->GetComponent<engine::LineRenderer>();
    EXPECT_EQ(first->positions(), (std::vector<engine::Vec3>{{0, 0, 0}, {0, 32, 0}}));
    EXPECT_FLOAT_EQ(first->startWidth(), 0.01f);
    EXPECT_FLOAT_EQ(first->material()->GetColor("_Color").a, 0.3f);
    EXPECT_FALSE(overlay->activeSelf());

    Decorate();
    EXPECT_TRUE(overlay->activeSelf());
    meta->ChangeMetaLayout(0);
    // The overlay is checked after a frame has passed, which gives the grid time to notice the
    // changed layout.
    Frames(1);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(GridManagerTest, HoldingAnItemForHalfASecondInDecorateModeRemovesIt) {
    const auto table = Item("Table", 2, 1, ItemType::Solid, 7);
    // The table covers (3, 1) and (4, 1). The presses below go to its second cell, so holding any
    // covered cell has to work on the whole item.
    ASSERT_TRUE(grid->PlaceItem(3, 1, table));
    Decorate();

    Press({4, 1});
    Frames(28); // 29 frames down
    Release({4, 1});
    EXPECT_NE(grid->GetPlacedItemAt(3, 1), nullptr) << "29 frames are short of half a second";

    // The earlier hold must not count towards this one. If the release did not reset the time, the
    // 29 frames already spent would remove the table almost at once.
    Press({4, 1});
    Frames(29); // the 30th frame after the press
    EXPECT_NE(grid->GetPlacedItemAt(3, 1), nullptr);
    Frames(1);
    EXPECT_EQ(grid->GetPlacedItemAt(3, 1), nullptr);
    EXPECT_EQ(grid->GetPlacedItemAt(4, 1), nullptr);
    EXPECT_TRUE(grid->placedItems.empty());
    EXPECT_EQ(log.Count("Returning item id 7 to inventory"), 1);
    // The button stays down well beyond another half second, which would repeat the removal if the
    // hold were not used up.
    Frames(40);
    Release({4, 1});
    EXPECT_EQ(log.Count("Returning item id 7 to inventory"), 1) << "one hold removes one item";
}

TEST_F(GridManagerTest, PressesOutsideDecorateModeNeitherRemoveNorFlip) {
    // The frog is aimed with the same presses: a drag in the home, over a
    // decoration, with the page closed and then in its main layout.
    const auto chair = Item("Chair", 1, 1, ItemType::Solid, 4);
    ASSERT_TRUE(grid->PlaceItem(3, 1, chair));
    for (bool pageOpen : {false, true}) {
        SCOPED_TRACE(pageOpen ? "main layout" : "page closed");
        meta->isInMainPageForCustomization = pageOpen;
        meta->ChangeMetaLayout(0);
        Frames(1);
        Press({3, 1});
        Send(engine::InputEvent::Action::Move, {5, 3});
        // Longer than the hold that removes an item in decorate mode, so an unwanted removal would
        // have had time to happen.
        Frames(45);
        Release({5, 3});
        engine::GameObject* item = grid->GetPlacedItemAt(3, 1);
        ASSERT_NE(item, nullptr);
        EXPECT_FALSE(item->GetComponent<engine::SpriteRenderer>()->flipX());
    }
    EXPECT_FALSE(log.Contains("Returning item id"));
}

TEST_F(GridManagerTest, APressInDecorateModeFlipsTheItemUnderIt) {
    const auto rug = Item("Rug", 1, 1, ItemType::Floating);
    // The lamp has three variants and the vase has one. With several variants a press moves to the
    // next one; with one or none it mirrors the sprite.
    const auto lamp = Item("Lamp", 1, 1, ItemType::Floating, 2, 3, true);
    const auto vase = Item("Vase", 1, 1, ItemType::Floating, 3, 1, true);
    ASSERT_TRUE(grid->PlaceItem(2, 4, rug));
    ASSERT_TRUE(grid->PlaceItem(4, 4, lamp));
    ASSERT_TRUE(grid->PlaceItem(6, 4, vase));
    Decorate();

    // The release follows directly, so the press stays far short of the time that removes an item.
    auto tap = [&](GridCell c) {
        Press(c);
        Release(c);
    };
    tap({2, 4});
    EXPECT_TRUE(grid->GetPlacedItemAt(2, 4)->GetComponent<engine::SpriteRenderer>()->flipX());

    auto* variants = grid->GetPlacedItemAt(4, 4)->GetComponent<game::Iteminfo>();
    auto active = [&] { return variants->ActiveChildIndex(); };
    tap({4, 4});
    EXPECT_EQ(active(), 1);
    tap({4, 4});
    EXPECT_EQ(active(), 2);
    tap({4, 4});
    EXPECT_EQ(active(), 0) << "wraps from the last to the first";
    // With no variant active there is no current index to advance from, so the toggle starts again
    // at 0.
    variants->childObjects[0]->SetActive(false);
    variants->ToggleActiveChild();
    EXPECT_EQ(active(), 0) << "none active: the first";
    EXPECT_FALSE(variants->gameObject()->GetComponent<engine::SpriteRenderer>()->flipX());

    tap({6, 4});
    EXPECT_TRUE(grid->GetPlacedItemAt(6, 4)->GetComponent<engine::SpriteRenderer>()->flipX())
        << "one variant: the sprite is mirrored";
}

TEST_F(GridManagerTest, ThePreviewIsGreenExactlyWhereTheDropSucceeds) {
    auto preview = engine::GameObject::Create("Preview")->AddComponent<engine::SpriteRenderer>();
    grid->previewHighlight = preview;
    const auto platform = Item("Shelf", 1, 1, ItemType::Platform);
    const auto solid = Item("Chair", 1, 1, ItemType::Solid);
    ASSERT_TRUE(grid->PlaceItem(4, 1, platform));
    // The preview needs to know which item is carried, because the same cell can suit one type and
    // not another. It is the same template that is dropped below.
    grid->decorativeItemPrefab = solid;
    // Over the platform's own cell, on the floor, in mid-air, outside the room.
    for (GridCell c : std::vector<GridCell>{{4, 1}, {4, 2}, {6, 1}, {6, 3}, {11, 1}, {-1, 1}}) {
        SCOPED_TRACE(c.ToString());
        Send(engine::InputEvent::Action::Move, c);
        const engine::Color colour = preview->color();
        const bool green = colour.g == 1.0f && colour.r == 0.0f;
        // The colour must be plainly green or plainly red, so a preview left at some other colour
        // fails instead of passing as red.
        EXPECT_TRUE(green || (colour.r == 1.0f && colour.g == 0.0f));
        const auto cellsBefore = grid->placedItems.size();
        EXPECT_EQ(grid->PlaceItem(c.x, c.y, solid), green);
        // The chair is taken away again, so that each cell is judged with only the shelf in place.
        if (green) grid->RemoveItem(c.x, c.y);
        EXPECT_EQ(grid->placedItems.size(), cellsBefore);
    }
}

TEST_F(GridManagerTest, RemovalAndLookupsOfPlacedItems) {
    const auto table = Item("  Table ", 2, 1, ItemType::Solid, 5);
    grid->availablePrefabs = {Item("Chair", 1, 1, ItemType::Solid), table};
    EXPECT_EQ(grid->GetPrefabByName("Table"), table) << "names are compared trimmed";
    EXPECT_EQ(grid->GetPrefabByName("Sofa"), nullptr);

    EXPECT_FALSE(grid->RemoveItem(2, 2));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No item found at grid position (2, 2)."));
    EXPECT_FALSE(grid->LoadPlaceItem(1, 1, nullptr));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LoadPlaceItem: itemPrefab is null"));
    // This template builds an object without Iteminfo, so its size and type are unknown. Loading
    // and placing both refuse it, each with an error of its own.
    auto bare = std::make_shared<engine::Template>("Bare", [](engine::GameObject* p) { return engine::GameObject::Create("Bare", p); });
    EXPECT_FALSE(grid->LoadPlaceItem(1, 1, bare));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LoadPlaceItem: Item prefab is missing Iteminfo component!"));
    EXPECT_FALSE(grid->PlaceItem(1, 1, bare));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Item prefab is missing Iteminfo component!"));

    ASSERT_TRUE(grid->PlaceItem(2, 1, table));
    // One table gives two occupied cells but a single unique item.
    EXPECT_EQ(grid->GetOccupiedCells(), (std::vector<GridCell>{{2, 1}, {3, 1}}));
    EXPECT_EQ(grid->GetUniquePlacedItems().size(), 1u);
    // Removal through the second cell must free both, or (2, 1) would stay blocked by an item that
    // is gone.
    EXPECT_TRUE(grid->RemoveItem(3, 1));
    EXPECT_TRUE(grid->placedItems.empty());
    EXPECT_TRUE(log.Contains("Returning item id 5 to inventory"));
}

} // namespace
