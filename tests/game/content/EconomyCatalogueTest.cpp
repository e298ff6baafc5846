// The game's economy catalogue (content/backend/economy.json) holds every item
// and purchase the code names, in the forms the store reads: each cosmetic and
// decoration of the tables with a display name the store can reword, custom
// data with an icon sheet that exists, and one purchase priced in coins or rubies.

#include "engine/content/ContentFixture.hpp"

#include "engine/render/SpriteSheet.hpp"
#include "game/cosmetics/CosmeticsCatalog.hpp"

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace {

using game::CosmeticKind;
using game::CosmeticsCatalog;

// Holds the economy catalogue against the tables in CosmeticsCatalog, and those tables against the
// lists in the main scene, so that an id, name or count changed on one side alone fails. Before
// each test the JSON file is read again and its items and purchases are indexed by id; the tests
// look things up in these maps, and PurchasesOf goes the other way, from a rewarded item to what
// sells it. The last test leaves the catalogue aside and reads the scene and its asset records
// directly.
class EconomyCatalogueTest : public ContentFixture {
protected:
    void SetUp() override {
        // The JSON library throws on a file that is missing or malformed, so a test fails here and
        // does not go on with empty maps.
        std::ifstream(ContentDir() / "backend/economy.json") >> doc;
        for (const auto& item : doc["inventoryItems"]) items[item["id"].get<std::string>()] = item;
        for (const auto& purchase : doc["virtualPurchases"]) purchases[purchase["id"].get<std::string>()] = purchase;
    }
    /// The purchases that reward `itemId`.
    std::vector<nlohmann::json> PurchasesOf(const std::string& itemId) const {
        // Copies are returned, one for each matching reward entry, so a purchase that listed the
        // same item in two rewards would appear twice and break the checks for exactly one.
        std::vector<nlohmann::json> out;
        for (const auto& [id, purchase] : purchases) {
            // The bundle is passed over because an item it rewards would otherwise count as sold
            // twice, once alone and once in the bundle.
            if (id == "BUY_FURNITURE_BUNDLE") continue;
            for (const auto& reward : purchase["rewards"])
                if (reward["id"] == itemId) out.push_back(purchase);
        }
        return out;
    }

    nlohmann::json doc;
    std::map<std::string, nlohmann::json> items;
    std::map<std::string, nlohmann::json> purchases;
};

TEST_F(EconomyCatalogueTest, EveryTableItemIsDefinedWithARewordableNameAndOnePurchase) {
    // Matches a word, a number and the rest: "Skin 3 Red Frog" gives "Skin" and "Red Frog" as its
    // two groups, with the number dropped.
    const std::regex reworded(R"(^(\S+)\s+\d+\s+(.+)$)");
    // The first word of each display name by kind. It is not always the name of the kind:
    // decorations are called "Decorative".
    const std::map<CosmeticKind, std::string> words = {{CosmeticKind::Skin, "Skin"},
                                                       {CosmeticKind::Costume, "Costume"},
                                                       {CosmeticKind::Trail, "Trail"},
                                                       {CosmeticKind::Decoration, "Decorative"}};
    for (const auto& [kind, word] : words) {
        // Item ids start at 1 and run up to and including the count.
        for (int id = 1; id <= CosmeticsCatalog::Count(kind); ++id) {
            const std::string itemId = *CosmeticsCatalog::EconomyId(kind, id);
            SCOPED_TRACE(itemId);
            // Has to stop the test on a missing item, since the map's index operator below would
            // insert an empty entry for it.
            ASSERT_TRUE(items.count(itemId));
            const std::string name = items[itemId]["name"];
            EXPECT_EQ(name, word + " " + std::to_string(id) + " " + std::string(*CosmeticsCatalog::Name(kind, id)));
            EXPECT_TRUE(std::regex_match(name, reworded));
            std::vector<nlohmann::json> sold = PurchasesOf(itemId);
            // Stops here unless there is exactly one, because the lines below read the first
            // element. Only the first cost is checked for its currency.
            ASSERT_EQ(sold.size(), 1u);
            ASSERT_FALSE(sold[0]["costs"].empty());
            const std::string currency = sold[0]["costs"][0]["id"];
            EXPECT_TRUE(currency == "COIN" || currency == "RUBY") << currency;
        }
    }
}

TEST_F(EconomyCatalogueTest, TheIdsTheGameNamesAreDefined) {
    for (const char* id : {"REPLACE_AD", "WARP_TICKET", "SKIN_32_COOL_FROG", "SKIN_3_RED_FROG", "DECORATIVE_13_POTTEDPLANT"})
        EXPECT_TRUE(items.count(id)) << id;
    // Ties the numeric constant to the text id, so renumbering the decorations without moving the
    // constant fails.
    EXPECT_EQ(*CosmeticsCatalog::EconomyId(CosmeticKind::Decoration, CosmeticsCatalog::PottedPlantId),
              "DECORATIVE_13_POTTEDPLANT");
    for (const char* id : {"BUY_REPLACE_AD", "BUY_WARP_TICKET", "BUY_FURNITURE_BUNDLE"}) {
        ASSERT_TRUE(purchases.count(id)) << id;
        const std::string currency = purchases[id]["costs"][0]["id"];
        EXPECT_TRUE(currency == "COIN" || currency == "RUBY") << id;
    }
    // Each consumable has one purchase of its own; a bundle that also rewards it is not counted,
    // as PurchasesOf leaves it out.
    EXPECT_EQ(PurchasesOf("REPLACE_AD").size(), 1u);
    EXPECT_EQ(PurchasesOf("WARP_TICKET").size(), 1u);
}

TEST_F(EconomyCatalogueTest, CustomDataNamesAnIconSheetThatExists) {
    const std::set<std::string> availabilities = {"", "dailystore", "notforsale"};
    // Goes over every item of the file, so the consumables need custom data and an icon sheet just
    // as the cosmetics do.
    for (const auto& [id, item] : items) {
        SCOPED_TRACE(id);
        const nlohmann::json& data = item["customData"];
        ASSERT_TRUE(data.is_object());
        for (const char* key : {"iconSpritesheet", "availability", "rarity"}) ASSERT_TRUE(data[key].is_string()) << key;
        EXPECT_TRUE(availabilities.count(data["availability"].get<std::string>()));
        EXPECT_FALSE(data["rarity"].get<std::string>().empty());
        std::string error;
        // Loads the sheet itself, so a path that is well formed but leads nowhere fails with the
        // loader's message. A sheet that loads but holds nothing fails below.
        auto sheet = engine::Assets::TryLoad<engine::SpriteSheet>(data["iconSpritesheet"].get<std::string>(), error);
        ASSERT_TRUE(sheet) << error;
        EXPECT_GT(sheet->Count(), 0);
    }
}

TEST_F(EconomyCatalogueTest, TheScenesCosmeticsTablesMatchTheItemTables) {
    nlohmann::json scene;
    std::ifstream(ContentDir() / "scenes/Main.scene.json") >> scene;
    nlohmann::json wardrobe;
    nlohmann::json dresser;
    nlohmann::json decorations;
    // Picks the three components by type from the object named InventoryManager. If the object or
    // a component is absent, its JSON value stays null and the assertions after the loop stop the
    // test.
    for (const auto& object : scene["objects"])
        if (object.value("name", "") == "InventoryManager")
            for (const auto& component : object["components"]) {
                if (component.value("type", "") == "WardrobePanel") wardrobe = component;
                if (component.value("type", "") == "CosmeticsDresser") dresser = component;
                if (component.value("type", "") == "DecorationStock") decorations = component;
            }
    ASSERT_TRUE(wardrobe.is_object());
    ASSERT_TRUE(dresser.is_object());
    ASSERT_TRUE(decorations.is_object());
    // Pairs two lists of the scene with the kind whose count they must match: icons is a key of
    // the wardrobe component, assets a key of the dresser.
    struct Table {
        const char* icons;
        const char* assets;
        CosmeticKind kind;
    };
    for (Table t : {Table{"frogSprites", "skins", CosmeticKind::Skin}, Table{"costumeSprites", "costumes", CosmeticKind::Costume},
                    Table{"trailSprites", "trails", CosmeticKind::Trail}}) {
        SCOPED_TRACE(t.assets);
        const size_t count = static_cast<size_t>(CosmeticsCatalog::Count(t.kind));
        EXPECT_EQ(wardrobe[t.icons].size(), count);
        // Index 0 is worn while nothing is saved; item n sits at index n and says so.
        ASSERT_EQ(dresser[t.assets].size(), count + 1);
        // Starts at 1, so the record at index 0 is not read. With a count of 3 the dresser list
        // has 4 entries, and entries 1 to 3 must carry the ids 1 to 3.
        for (size_t i = 1; i <= count; ++i) {
            nlohmann::json record;
            std::ifstream(ContentDir() / (dresser[t.assets][i].get<std::string>() + ".asset.json")) >> record;
            // A record without an Id reads as -1, which no index equals, so it fails as well.
            EXPECT_EQ(record.value("Id", -1), static_cast<int>(i)) << dresser[t.assets][i];
        }
    }
    // Decorations have one button per item and no extra entry at index 0, so the sizes must be
    // equal.
    EXPECT_EQ(decorations["DecorationsButtons"].size(), static_cast<size_t>(CosmeticsCatalog::Count(CosmeticKind::Decoration)));
}

} // namespace
