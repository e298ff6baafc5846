// The home room as the game ships it: a template for every decoration of the
// catalogue, carrying the catalogue's id and name; bar buttons whose drag
// places the decoration of their own id; the hub's bar on the home page.

#include "game/cosmetics/CosmeticsCatalog.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

using game::CosmeticKind;
using game::CosmeticsCatalog;

// Rooted at the source tree by a build macro, so the shipped files are found whatever directory
// the test runs from.
const std::filesystem::path kContent = std::filesystem::path(DAYLILY_SOURCE_DIR) / "content";

// A file that can't be opened is recorded with its path by a check that doesn't stop the test; the
// extraction after it then throws a parse error on the empty input, so no half-read document is
// returned.
nlohmann::json Read(const std::filesystem::path& path) {
    nlohmann::json doc;
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    in >> doc;
    return doc;
}

// Returns a pointer into the given object, not a copy, so that document must outlive it. The first
// component of the type wins, and an object without a "components" array throws instead of giving
// null.
const nlohmann::json* Component(const nlohmann::json& object, const std::string& type) {
    for (const auto& c : object.at("components"))
        if (c.at("type") == type) return &c;
    return nullptr;
}

// Looks through the top level of "objects" and goes no deeper. An entry without a name reads as an
// empty one and is passed over rather than throwing.
const nlohmann::json* SceneObject(const nlohmann::json& scene, const std::string& name) {
    for (const auto& o : scene.at("objects"))
        if (o.value("name", "") == name) return &o;
    return nullptr;
}

TEST(HomeContentTest, EveryDecorationHasATemplateAndABarButtonOfItsOwnId) {
    const nlohmann::json scene = Read(kContent / "scenes/Main.scene.json");
    const nlohmann::json* gridObject = SceneObject(scene, "HomeGrid");
    ASSERT_NE(gridObject, nullptr);
    const nlohmann::json& grid = *Component(*gridObject, "GridManager");
    const nlohmann::json& prefabs = grid.at("availablePrefabs");
    const nlohmann::json* hubObject = SceneObject(scene, "InventoryManager");
    ASSERT_NE(hubObject, nullptr);
    const nlohmann::json& bar = (*Component(*hubObject, "DecorationStock")).at("DecorationsButtons");

    const nlohmann::json page = Read(kContent / "templates/metagame/HomePage.template.json");
    // The bar lies two levels under the page root: page, layout, then the bar. Layouts without
    // children are skipped.
    const nlohmann::json* barObject = nullptr;
    for (const auto& layout : page.at("children"))
        if (layout.contains("children"))
            for (const auto& child : layout.at("children"))
                if (child.at("name") == "DecorationBar") barObject = &child;
    ASSERT_NE(barObject, nullptr);

    // Ids are taken to run from 1 to this count without gaps. The three size checks are fatal
    // because the loop below indexes the bar and its buttons by id.
    const int count = CosmeticsCatalog::Count(CosmeticKind::Decoration);
    ASSERT_EQ(static_cast<int>(prefabs.size()), count);
    ASSERT_EQ(static_cast<int>(bar.size()), count);
    ASSERT_EQ(static_cast<int>((*barObject).at("children").size()), count);
    for (int id = 1; id <= count; ++id) {
        const std::string name(*CosmeticsCatalog::Name(CosmeticKind::Decoration, id));
        SCOPED_TRACE(name);
        // Ids start at 1 and arrays at 0, so id 1 reads entry 0. The order of the buttons is
        // therefore part of the content's contract, not just their presence.
        const nlohmann::json& button = (*barObject).at("children")[static_cast<size_t>(id - 1)];
        // The stock refers to a button by its full path from the page: a button named Lamp must be
        // listed as HomePage/DecorateLayout/DecorationBar/Lamp, at the same index.
        EXPECT_EQ(bar[static_cast<size_t>(id - 1)], "HomePage/DecorateLayout/DecorationBar/" + button.at("name").get<std::string>());
        const nlohmann::json& drag = *Component(button, "DragItemUI");
        EXPECT_EQ(drag.at("decorationItemId"), id);
        const std::string prefab = drag.at("itemPrefab");
        // Unlike the bar, the grid's prefab list may be in any order; the path string only has to
        // match one entry exactly.
        EXPECT_NE(std::find(prefabs.begin(), prefabs.end(), prefab), prefabs.end()) << "a saved layout finds it";

        const nlohmann::json item = Read(kContent / (prefab + ".template.json"));
        const nlohmann::json& info = *Component(item, "Iteminfo");
        EXPECT_EQ(info.at("itemId"), id);
        EXPECT_EQ(info.at("item_name"), name);
        EXPECT_EQ(prefab, "templates/decorations/" + item.at("name").get<std::string>());
        // Fits the room's free interior, 8 by 7 cells.
        EXPECT_GE(info.at("width").get<int>(), 1);
        EXPECT_LE(info.at("width").get<int>(), 8);
        EXPECT_GE(info.at("height").get<int>(), 1);
        EXPECT_LE(info.at("height").get<int>(), 7);
        // Two looks, the second mirrored, so a flip turns the item in place.
        ASSERT_EQ(item.at("children").size(), 2u);
        // The fatal size check above protects the read of the second child that follows.
        EXPECT_TRUE(info.at("SetCustomFlip").get<bool>());
        EXPECT_TRUE((*Component(item.at("children")[1], "SpriteRenderer")).at("flipX").get<bool>());
    }
}

} // namespace
