/*
 * Covers loading of the economy configuration, which defines the currencies, the inventory items
 * and the purchases that trade them. One test loads a complete file and looks up definitions by
 * id; the other feeds small faulty texts to Parse and expects each to be refused.
 */
#include "server/economy/EconomyConfig.hpp"

#include <gtest/gtest.h>

using namespace server;

namespace {

TEST(EconomyConfig, TestConfigurationHasTheCurrenciesItemsAndPurchases) {
    EconomyConfig config =
        EconomyConfig::Load(std::filesystem::path(DAYLILY_SOURCE_DIR) / "content/backend/economy-test.json");
    // Fatal on a wrong count, since the entries are then read by index.
    ASSERT_EQ(config.Currencies().size(), 2u);
    EXPECT_EQ(config.Currencies()[0].id, "COIN");
    EXPECT_EQ(config.Currencies()[1].id, "RUBY");
    const InventoryItemDefinition* skin = config.FindItem("SKIN_3_RED_FROG");
    ASSERT_NE(skin, nullptr);
    EXPECT_EQ(skin->name, "Skin 3 Red Frog");
    EXPECT_EQ(skin->customData.at("iconSpritesheet"), "Sprites/Icons/skin_red");
    // An item without custom data is still found and holds a JSON null there, so readers must test
    // for null before looking up a member.
    EXPECT_TRUE(config.FindItem("WARP_TICKET")->customData.is_null());
    const VirtualPurchaseDefinition* bundle = config.FindPurchase("BUY_FURNITURE_BUNDLE");
    ASSERT_NE(bundle, nullptr);
    ASSERT_EQ(bundle->costs.size(), 1u);
    EXPECT_EQ(bundle->costs[0].id, "COIN");
    EXPECT_EQ(bundle->costs[0].amount, 500);
    ASSERT_EQ(bundle->rewards.size(), 2u);
    EXPECT_EQ(bundle->rewards[0].id, "DECORATIVE_13_POTTEDPLANT");
    EXPECT_EQ(bundle->rewards[0].amount, 2);
    EXPECT_FALSE(config.Version().empty());
}

TEST(EconomyConfig, FaultyConfigurationsAreRefused) {
    // Among the rules: currencies and items share one set of ids, so COIN cannot be both; amounts
    // must be whole and above zero; and a cost must name something that is defined.
    const std::pair<const char*, const char*> faulty[] = {
        {"not JSON", "["},
        {"not an object", "[]"},
        {"currency without id", R"({"currencies":[{"name":"Coin"}]})"},
        {"negative initial", R"({"currencies":[{"id":"COIN","initial":-1}]})"},
        {"id used twice", R"({"currencies":[{"id":"COIN"}],"inventoryItems":[{"id":"COIN"}]})"},
        {"custom data not an object", R"({"inventoryItems":[{"id":"A","customData":"x"}]})"},
        {"unknown cost", R"({"virtualPurchases":[{"id":"P","costs":[{"id":"GOLD","amount":1}]}]})"},
        {"zero amount", R"({"currencies":[{"id":"COIN"}],"virtualPurchases":[{"id":"P","costs":[{"id":"COIN","amount":0}]}]})"},
        {"fractional amount", R"({"currencies":[{"id":"COIN"}],"virtualPurchases":[{"id":"P","costs":[{"id":"COIN","amount":1.5}]}]})"},
        {"too many items", R"({"inventoryItems":[{"id":"A"}],"virtualPurchases":[{"id":"P","rewards":[{"id":"A","amount":1001}]}]})"},
        {"purchase twice", R"({"virtualPurchases":[{"id":"P"},{"id":"P"}]})"},
        {"bad id", R"({"inventoryItems":[{"id":"has space"}]})"},
    };
    for (const auto& [why, text] : faulty) {
        // Parse has to report even broken JSON as a runtime_error. An exception of the nlohmann
        // library derives from std::exception alone and would fail this check if it came through
        // unconverted.
        EXPECT_THROW(EconomyConfig::Parse(text, "test.json"), std::runtime_error) << why;
    }
}

} // namespace
