// The daily store on the device clock: the rotation (one item of each kind,
// none of the last rotation, no owned skin), its saved state in a fixed UTC
// form, the countdown and a new rotation when it reaches zero.

#include "StoreFixture.hpp"

#include <gtest/gtest.h>

namespace {

using storetest::StoreFixture;

// Rotations depend on the two saved keys and the fixture's clock, which stands shortly after 10:00
// UTC on 2030-03-04. Tests prepare the player and the keys before StartStore(), where the store
// decides whether a rotation is due.
class DailyStoreTest : public StoreFixture {
protected:
    std::vector<std::string> DailyIds() const { return store->lastDailyStoreItems; }
    // The items go in as raw text, so that a test can also save something that isn't JSON. The due
    // times passed here have a space between date and time, unlike the "T" form the store writes,
    // so both have to be readable.
    void SaveRotation(const std::string& due, const std::string& itemsJson) {
        engine::PlayerPrefs::SetString("NextStoreUpdateTime", due);
        engine::PlayerPrefs::SetString("DailyStoreItems", itemsJson);
    }
};

TEST_F(DailyStoreTest, AFirstStartRotatesAtOnceAndSavesBothKeysInUtc) {
    ReturningPlayer({}, 0, 0);
    StartStore();
    // Two skin candidates, one decoration; no costume or trail candidates.
    ASSERT_EQ(DailyIds().size(), 2u);
    // Either skin may be drawn, so the test accepts both; the decoration has a single candidate
    // and is fixed.
    EXPECT_TRUE(DailyIds()[0] == "SKIN_7_SILVER_FROG" || DailyIds()[0] == "SKIN_8_GOLD_FROG");
    EXPECT_EQ(DailyIds()[1], "DECORATIVE_15_SOFA");
    // Exactly one day after the clock's 10:00:00.250.
    EXPECT_EQ(engine::PlayerPrefs::GetString("NextStoreUpdateTime"), "2030-03-05T10:00:00.250Z");
    EXPECT_EQ(nlohmann::json::parse(engine::PlayerPrefs::GetString("DailyStoreItems")),
              (nlohmann::json{{"items", DailyIds()}}));
    EXPECT_EQ(store->dailyStoreTimerText->text, "Next Update: 23:59:59");
    ASSERT_EQ(store->dailyStoreGridParent->childCount(), 2u);
    engine::GameObject* sofa = ButtonOf(store->dailyStoreGridParent, "DECORATIVE_15_SOFA");
    EXPECT_EQ(TextOfChild(sofa, "Amount"), "60") << "its own purchase, not the furniture bundle";
    EXPECT_EQ(sofa->name(), "CoinButton(Clone)");
}

// What the player owns and the last rotation, as stored text, with the exact list expected next.
struct RotationCase {
    const char* name;
    std::vector<std::string> owned;
    std::string last;
    std::vector<std::string> expected;
};
// GoogleTest finds this by its name and prints the case's name in failures instead of its raw
// bytes.
void PrintTo(const RotationCase& c, std::ostream* os) { *os << c.name; }

class DailyRotationTest : public DailyStoreTest, public ::testing::WithParamInterface<RotationCase> {};

TEST_P(DailyRotationTest, ARotationNeverRepeatsTheLastOneNorOffersAnOwnedSkin) {
    const RotationCase& c = GetParam();
    ReturningPlayer({}, 0, 0, c.owned);
    SaveRotation("2030-03-04 09:00:00Z", c.last); // due an hour ago
    StartStore();
    // An exact comparison works because every case leaves at most one candidate of a kind, so
    // chance has no say. Skins come before decorations.
    EXPECT_EQ(DailyIds(), c.expected);
    EXPECT_EQ(store->dailyStoreGridParent->childCount(), c.expected.size());
}

// In the second case Silver drops out because it was in the last rotation and Gold because it is
// owned, which leaves just the sofa. In the third the sofa is owned but still offered: ownership
// rules out skins, not decorations. In the fourth nothing remains, and the store stays empty
// rather than repeating an item.
INSTANTIATE_TEST_SUITE_P(
    Cases, DailyRotationTest,
    ::testing::Values(
        RotationCase{"the_other_skin", {}, R"({"items":["SKIN_7_SILVER_FROG"]})", {"SKIN_8_GOLD_FROG", "DECORATIVE_15_SOFA"}},
        RotationCase{"the_other_skin_is_owned", {"SKIN_8_GOLD_FROG"}, R"({"items":["SKIN_7_SILVER_FROG"]})",
                     {"DECORATIVE_15_SOFA"}},
        RotationCase{"an_owned_decoration_is_offered", {"DECORATIVE_15_SOFA", "SKIN_7_SILVER_FROG"}, R"({"items":[]})",
                     {"SKIN_8_GOLD_FROG", "DECORATIVE_15_SOFA"}},
        RotationCase{"everything_was_in_the_last_one", {},
                     R"({"items":["SKIN_7_SILVER_FROG","SKIN_8_GOLD_FROG","DECORATIVE_15_SOFA"]})", {}},
        RotationCase{"unreadable_items_mean_no_last_rotation", {"SKIN_7_SILVER_FROG"}, "not json",
                     {"SKIN_8_GOLD_FROG", "DECORATIVE_15_SOFA"}}),
    [](const ::testing::TestParamInfo<RotationCase>& info) { return std::string(info.param.name); });

TEST_F(DailyStoreTest, ARotationNotYetDueIsShownAsSavedAndTheCountdownRotatesAtZero) {
    ReturningPlayer({}, 0, 0);
    SaveRotation("2030-03-04 10:00:05Z", R"({"items":["SKIN_7_SILVER_FROG"]})");
    StartStore();
    EXPECT_EQ(DailyIds(), std::vector<std::string>{"SKIN_7_SILVER_FROG"});
    // 4.75 seconds remain, shown as 4.
    EXPECT_EQ(store->dailyStoreTimerText->text, "Next Update: 00:00:04");
    EXPECT_FALSE(log.Contains("Updating daily store..."));
    // Moves the clock past the due time; the frames that follow let the running countdown notice
    // it.
    now += std::chrono::seconds(6);
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Updating daily store..."); }, 300));
    EXPECT_EQ(DailyIds(), (std::vector<std::string>{"SKIN_8_GOLD_FROG", "DECORATIVE_15_SOFA"}));
    // One day after the clock's 10:00:06.250, so the new period counts from the rotation itself
    // and not from the old due time of 10:00:05.
    EXPECT_EQ(engine::PlayerPrefs::GetString("NextStoreUpdateTime"), "2030-03-05T10:00:06.250Z");
    Frames(2);
    EXPECT_EQ(store->dailyStoreTimerText->text, "Next Update: 23:59:59");
}

TEST_F(DailyStoreTest, BuyingADailySkinMarksItsButtonOnceThePurchaseSucceeds) {
    ReturningPlayer({}, 0, 100);
    // Due at midnight, some fourteen hours ahead, so the saved items are shown without a new
    // rotation.
    SaveRotation("2030-03-05 00:00:00Z", R"({"items":["SKIN_8_GOLD_FROG","DECORATIVE_15_SOFA"]})");
    StartStore();
    engine::GameObject* gold = ButtonOf(store->dailyStoreGridParent, "SKIN_8_GOLD_FROG");
    EXPECT_EQ(gold->name(), "RubyButton(Clone)");
    Buy(gold);
    EXPECT_EQ(store->confirmationText->text, "Do you really want to buy \"Gold Frog skin\"?");
    SettlePurchase();
    EXPECT_EQ(TextOfChild(gold, "ButtonText"), "Owned");
    EXPECT_FALSE(gold->GetComponent<engine::Button>()->interactable);
    // The skin took 20 of the 100 rubies.
    EXPECT_EQ(hub->GetWallet().Rubies(), 80);
    // Too few coins for the sofa: the button keeps its text and the error shows.
    engine::GameObject* sofa = ButtonOf(store->dailyStoreGridParent, "DECORATIVE_15_SOFA");
    Buy(sofa);
    SettlePurchase();
    // The sofa costs 60 coins and the player has none. Its text is a count of those owned, which
    // must stay at 0.
    EXPECT_EQ(TextOfChild(sofa, "ButtonText"), "Owned: 0");
    EXPECT_TRUE(store->StoreErrorPopup->activeSelf());
    EXPECT_EQ(HeldInstances("DECORATIVE_15_SOFA"), 0);
}

// Calls the formatting alone, with tick counts and no store. An exact second counts down to the
// one before it, so one second left reads 00:00:00 and a full day 23:59:59, while a part second is
// simply dropped. Whole days are left out: one day and 02:03:04.5 reads 02:03:04.
TEST(DailyStoreTimerTest, TheTimerShowsTheWholeSecondsBeforeTheDueOneWithinADay) {
    using engine::DateTime;
    const std::pair<std::int64_t, const char*> cases[] = {
        {DateTime::TicksPerDay, "Next Update: 23:59:59"},
        {DateTime::TicksPerDay - DateTime::TicksPerSecond / 2, "Next Update: 23:59:59"},
        {DateTime::TicksPerDay + 2 * DateTime::TicksPerHour + 3 * DateTime::TicksPerMinute + 4 * DateTime::TicksPerSecond +
             DateTime::TicksPerSecond / 2,
         "Next Update: 02:03:04"},
        {DateTime::TicksPerSecond, "Next Update: 00:00:00"},
    };
    for (const auto& [ticks, text] : cases) EXPECT_EQ(game::StoreCatalogManager::TimerText(ticks), text);
}

} // namespace
