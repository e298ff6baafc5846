// The room's saved layout: a save and a reload give the same room; a failed
// read keeps the stored layout; the stock's used counts follow the loaded
// room; records this game did not write are placed only where they fit.

#include "../profile/CosmeticsFixture.hpp"

#include "engine/util/Paths.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/home/GridManager.hpp"
#include "game/home/GridSaveLoadManager.hpp"
#include "HomeFixture.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace {

using game::DecorationData;
using game::ItemType;

// Tests seed the stored layout under this key and read it back to see what a save really wrote.
constexpr const char* kKey = "gridDecorations";

// Both pointers stay null until DressHub has run, so a test calls Owning and StartProfile before
// it touches the grid or the layout.
class DecorationLayoutTest : public cosmeticstest::CosmeticsFixture {
protected:
    void DressHub(game::InventoryManager& h) override {
        CosmeticsFixture::DressHub(h);
        engine::GameObject* gridObject = engine::GameObject::Create("Grid");
        // The object stays inactive until the stock and the templates are set, so nothing that
        // runs on activation can meet a null stock or an empty template list.
        gridObject->SetActive(false);
        grid = gridObject->AddComponent<game::GridManager>();
        grid->decorationStock = &h.GetDecorationStock();
        // The ids 4, 5, 2 and 6 match the numbers in the item names that Owning grants, which ties
        // a placed item to its stock. The lamp is two cells high and has three variants, so its
        // valid child indices are 0 to 2.
        grid->availablePrefabs = {hometest::Item("Armchair", 1, 1, ItemType::Solid, 4),
                                  hometest::Item("Table", 2, 1, ItemType::Solid, 5),
                                  hometest::Item("Lamp", 1, 2, ItemType::Solid, 2, 3, true),
                                  hometest::Item("Painting", 1, 1, ItemType::Floating, 6)};
        gridObject->SetActive(true);
        layout = engine::GameObject::Create("Layout")->AddComponent<game::GridSaveLoadManager>();
        layout->gridManager = grid;
    }
    void SetUp() override { engine::PlayerPrefs::SetInt("PottedPlantCollected", 1); }

    engine::TemplateRef Prefab(const char* name) const { return grid->GetPrefabByName(name); }
    // Sorting by cell makes the comparison independent of the order in which the grid lists its
    // items. Two items cannot share an anchor cell, so the order is unambiguous.
    std::vector<DecorationData> Room() const {
        auto entries = game::GridSaveLoadManager::Describe(*grid).decorations;
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
            return std::tie(a.gridX, a.gridY) < std::tie(b.gridX, b.gridY);
        });
        return entries;
    }
    // Grants two armchairs and one each of the table, lamp and painting; the given keys are what
    // the cloud already holds. The second armchair lets a test tell the used count from the owned
    // one.
    void Owning(std::map<std::string, std::string> keys) {
        ReturningPlayer(std::move(keys), 0, 0,
                        {"DECORATIVE_4_ARMCHAIR", "DECORATIVE_4_ARMCHAIR", "DECORATIVE_5_TABLE", "DECORATIVE_2_LAMP",
                         "DECORATIVE_6_PAINTING"});
    }

    game::GridManager* grid = nullptr;
    game::GridSaveLoadManager* layout = nullptr;
};

TEST_F(DecorationLayoutTest, ASavedRoomComesBackAfterAReload) {
    Owning({});
    StartProfile();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No decorations found in cloud."));
    ASSERT_TRUE(grid->PlaceItem(3, 1, Prefab("Armchair")));
    ASSERT_TRUE(grid->PlaceItem(5, 1, Prefab("Table")));
    ASSERT_TRUE(grid->PlaceItem(1, 1, Prefab("Lamp")));
    ASSERT_TRUE(grid->PlaceItem(4, 5, Prefab("Painting")));
    // One item is mirrored and another switched to its next variant, so that both properties
    // differ from their defaults and a reload that dropped them would show.
    grid->GetPlacedItemAt(5, 1)->GetComponent<engine::SpriteRenderer>()->SetFlipX(true);
    grid->GetPlacedItemAt(1, 1)->GetComponent<game::Iteminfo>()->ToggleActiveChild();
    const std::vector<DecorationData> before = Room();
    EXPECT_EQ(before, (std::vector<DecorationData>{{1, 1, "Lamp", false, 1},
                                                    {3, 1, "Armchair", false, 0},
                                                    {4, 5, "Painting", false, 0},
                                                    {5, 1, "Table", true, 0}}));

    Await(layout->SaveDecorationsToCloud());
    EXPECT_TRUE(log.Contains("Saved decorations to cloud."));
    const std::optional<std::string> stored = Stored(kKey);
    ASSERT_TRUE(stored);
    // These searches fix the text form too: four spaces for each level and the keys in this order.
    EXPECT_NE(stored->find("\n    \"decorations\": [\n"), std::string::npos) << *stored;
    EXPECT_NE(stored->find("\"gridX\": 3,\n            \"gridY\": 1,\n            \"prefabName\": \"Armchair\",\n"
                           "            \"flipX\": false,\n            \"activeChildIndex\": 0"),
              std::string::npos)
        << *stored;

    // Starting the profile again is the reload: the room must now come from the stored record.
    StartProfile();
    EXPECT_EQ(Room(), before);
    // The lamp is anchored at (1, 1) and also covers (1, 2), so asking for the upper cell must
    // find the same item. Exactly one of its variants may be active.
    auto* lamp = grid->GetPlacedItemAt(1, 2)->GetComponent<game::Iteminfo>();
    EXPECT_FALSE(lamp->childObjects[0]->activeSelf());
    EXPECT_TRUE(lamp->childObjects[1]->activeSelf());
    EXPECT_FALSE(lamp->childObjects[2]->activeSelf());
    EXPECT_EQ(hub->GetDecorationStock().Used(), (std::map<int, int>{{2, 1}, {4, 1}, {5, 1}, {6, 1}}))
        << "the used counts are the room's";
    // Two armchairs are owned and one stands in the room, which leaves one.
    EXPECT_EQ(hub->GetDecorationStock().AvailableDecorations(4), 1);

    // An empty room is saved as such and loads as an empty room.
    grid->ClearAllDecorations();
    Await(layout->SaveDecorationsToCloud());
    // An empty room must leave a record behind. It is not the same as having no record, which a
    // start reports with a warning.
    EXPECT_EQ(game::DecorationSaveData::FromJson(*Stored(kKey)), game::DecorationSaveData{});
    StartProfile();
    EXPECT_TRUE(Room().empty());
    EXPECT_TRUE(hub->GetDecorationStock().Used().empty());
}

TEST_F(DecorationLayoutTest, AFailedReadKeepsTheStoredLayout) {
    // The stored layout and the usage record agree on one armchair, so there is something to lose
    // if the failed read were taken for an empty room.
    const std::string saved = game::DecorationSaveData{{{3, 1, "Armchair", false, 0}}}.ToJson();
    Owning({{kKey, saved}, {"UsedDecorations", R"({"usageList":[{"decorationId":4,"usedCount":1}]})"}});
    Suite().Faults().FailAlways("CloudSave.Load", services::FaultKind::Failure);
    StartProfile(1500);
    // The fault is lifted before the save. The save is therefore held back by the Failed state of
    // the layout and not by a service that is still failing.
    Suite().Faults().Clear();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "could not be read from the cloud"));
    EXPECT_FALSE(log.Contains("No decorations found in cloud."));
    EXPECT_EQ(layout->layoutLoad(), game::GridSaveLoadManager::LayoutLoad::Failed);

    // The player decorates the room that looked empty and presses save.
    ASSERT_TRUE(grid->PlaceItem(6, 1, Prefab("Table")));
    Await(layout->SaveDecorationsToCloud());
    EXPECT_FALSE(log.Contains("Saved decorations to cloud."));
    // The text must be unchanged, with neither the new table nor an empty list written over it.
    EXPECT_EQ(Stored(kKey), saved);
}

TEST_F(DecorationLayoutTest, SuccessIsLoggedOnlyWhenTheSaveWasStored) {
    Owning({});
    StartProfile();
    ASSERT_TRUE(grid->PlaceItem(3, 1, Prefab("Armchair")));
    // The fault starts only after the profile has loaded, so the load succeeds and only the write
    // fails.
    Suite().Faults().FailAlways("CloudSave.Save", services::FaultKind::Failure);
    Await(layout->SaveDecorationsToCloud());
    Suite().Faults().Clear();
    EXPECT_FALSE(log.Contains("Saved decorations to cloud."));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The decorations could not be saved to the cloud"));
    EXPECT_FALSE(Stored(kKey));
}

TEST_F(DecorationLayoutTest, EntriesThatDoNotFitOrNameNoTemplateAreLeftOut) {
    // Entries are placed in the order of the record. The armchair takes (3, 1) first, so the
    // two-cell table at (2, 1) no longer fits. The painting lies outside the room, and no template
    // is called Sofa. A skipped entry does not stop the ones after it.
    const std::string record = R"({"decorations": [
        {"gridX": 3, "gridY": 1, "prefabName": "Armchair", "flipX": false, "activeChildIndex": 0},
        {"gridX": 2, "gridY": 1, "prefabName": "Table", "flipX": true, "activeChildIndex": 0},
        {"gridX": 14, "gridY": 3, "prefabName": "Painting", "flipX": false, "activeChildIndex": 0},
        {"gridX": 6, "gridY": 1, "prefabName": "Sofa", "flipX": false, "activeChildIndex": 0},
        {"gridX": 1, "gridY": 1, "prefabName": "Lamp", "flipX": false, "activeChildIndex": 9},
        {"gridX": 5, "gridY": 1, "prefabName": "Armchair", "flipX": false, "activeChildIndex": 0},
        {"gridX": 7, "gridY": 1, "prefabName": "Armchair", "flipX": false, "activeChildIndex": 0}
    ]})";
    Owning({{kKey, record}});
    StartProfile();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Prefab not found for Sofa"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Skipped Table at (2, 1)"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Skipped Painting at (14, 3)"));
    // The lamp's index 9 is brought down to 2, its last variant, instead of the lamp being
    // dropped.
    EXPECT_EQ(Room(), (std::vector<DecorationData>{{1, 1, "Lamp", false, 2},
                                                    {3, 1, "Armchair", false, 0},
                                                    {5, 1, "Armchair", false, 0},
                                                    {7, 1, "Armchair", false, 0}}));
    // The used count is capped at the owned count, so the available count ends at 0 and not at -1.
    EXPECT_EQ(hub->GetDecorationStock().Used().at(4), 2) << "three armchairs stand, two are owned";
    EXPECT_EQ(hub->GetDecorationStock().AvailableDecorations(4), 0);
}

TEST_F(DecorationLayoutTest, AnUnreadableRecordLeavesTheRoomAndTheLocalFileIsItsTwin) {
    // A text where a number belongs makes the whole record unreadable, unlike an entry that merely
    // does not fit.
    Owning({{kKey, R"({"decorations": [{"gridX": "three"}]})"}});
    StartProfile();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "The decorations stored in the cloud could not be read"));
    EXPECT_TRUE(Room().empty());

    const std::filesystem::path file = engine::Paths::DataDir() / "decorationsSave.json";
    // A file left by an earlier run would hide the warning. Removing a file that does not exist is
    // no error.
    std::filesystem::remove(file);
    layout->LoadDecorations();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No save file found at " + file.string()));

    ASSERT_TRUE(grid->PlaceItem(4, 1, Prefab("Table")));
    grid->GetPlacedItemAt(4, 1)->GetComponent<engine::SpriteRenderer>()->SetFlipX(true);
    layout->SaveDecorations();
    EXPECT_TRUE(log.Contains("Saved decorations locally to " + file.string()));
    // The room is emptied first, so that the table seen afterwards can only have come from the
    // file.
    grid->ClearAllDecorations();
    layout->LoadDecorations();
    EXPECT_EQ(Room(), (std::vector<DecorationData>{{4, 1, "Table", true, 0}}));
    std::filesystem::remove(file);
}

} // namespace
