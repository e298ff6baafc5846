// Dragging a decoration from the bar: the texts and the preview while it is
// carried, a drop that places it and takes one copy of the template's own id
// from the stock, and drops that place nothing and take nothing.

#include "HomeFixture.hpp"

#include "engine/ui/Canvas.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/home/DragItemUI.hpp"

#include <gtest/gtest.h>

namespace {

using game::GridCell;
using game::ItemType;

class DragItemUITest : public hometest::HomeFixture {
protected:
    DragItemUITest() {
        // A profile hub that is never started: only its stock is used.
        engine::GameObject* hubObject = engine::GameObject::Create("InventoryManager");
        hubObject->SetActive(false);
        hub = hubObject->AddComponent<game::InventoryManager>();
        hub->GetDecorationStock().SetOwned({{4, 2}});
        grid->decorationStock = &hub->GetDecorationStock();
        preview = engine::GameObject::Create("Preview")->AddComponent<engine::SpriteRenderer>();
        preview->gameObject()->SetActive(false);
        grid->previewHighlight = preview;
        grid->size1x1 = std::make_shared<engine::Sprite>();
        grid->size2x1 = std::make_shared<engine::Sprite>();
        meta->decorationItemInfo = engine::GameObject::Create("Info")->AddComponent<engine::Text>();

        engine::GameObject* canvasObject = engine::GameObject::Create("Page");
        canvasObject->AddComponent<engine::Canvas>();
        canvasObject->AddComponent<engine::RectTransform>();
        engine::GameObject* buttonObject = engine::GameObject::Create("Decoration4", canvasObject);
        buttonObject->SetActive(false);
        buttonObject->AddComponent<engine::RectTransform>();
        drag = buttonObject->AddComponent<game::DragItemUI>();
        drag->itemPrefab = hometest::Item("Armchair", 2, 1, ItemType::Solid, 4);
        drag->decorationItemId = 9; // a button wired to the wrong id
        drag->decorationStock = &hub->GetDecorationStock();
        buttonObject->SetActive(true);
        Frames(1);
    }

    /// Carries the decoration from the bar to the cell and lets go there.
    void DragTo(GridCell cell) {
        engine::PointerEventData data;
        data.position = {540, 200};
        drag->OnBeginDrag(data);
        data.position = ScreenOf(cell);
        drag->OnDrag(data);
        carried = drag->draggedCopy() != nullptr;
        previewShown = preview->gameObject()->activeSelf();
        drag->OnEndDrag(data);
    }

    game::InventoryManager* hub = nullptr;
    engine::SpriteRenderer* preview = nullptr;
    game::DragItemUI* drag = nullptr;
    bool carried = false;
    bool previewShown = false;
};

TEST_F(DragItemUITest, ADropThatPlacesTakesOneCopyOfTheTemplatesId) {
    engine::PointerEventData data;
    drag->OnBeginDrag(data);
    EXPECT_EQ(meta->decorationItemInfo->text, "Armchair\nError: description missing");
    EXPECT_EQ(preview->sprite(), grid->size2x1);
    drag->OnEndDrag(data);

    DragTo({3, 1});
    EXPECT_TRUE(carried && previewShown);
    EXPECT_FALSE(preview->gameObject()->activeSelf());
    EXPECT_EQ(drag->draggedCopy(), nullptr);
    ASSERT_NE(grid->GetPlacedItemAt(4, 1), nullptr);
    EXPECT_EQ(grid->decorativeItemPrefab, drag->itemPrefab);
    EXPECT_EQ(meta->decorationItemInfo->text, "") << "cleared at the placement";
    EXPECT_EQ(hub->GetDecorationStock().Used(), (std::map<int, int>{{4, 1}}));

    grid->RemoveItem(4, 1);
    EXPECT_TRUE(hub->GetDecorationStock().Used().empty()) << "returned under the same id";
}

TEST_F(DragItemUITest, DropsThatPlaceNothingTakeNothing) {
    DragTo({3, 3}); // no support
    DragTo({-1, 2}); // outside the grid
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Invalid placement at grid position (-1, 2), out of bounds."));
    DragTo({12, 1}); // inside the grid, outside the room
    EXPECT_TRUE(grid->placedItems.empty());
    EXPECT_TRUE(hub->GetDecorationStock().Used().empty());
}

} // namespace
