/*
 * Exercises the JSON form of a replay record and the registry of cosmetic names. TwoSamples builds
 * a valid record, ToJson turns it into text, and ReadUntrusted either gives the record back or
 * refuses it and fills in a reason. The refusal cases are made by changing one piece of that valid
 * text, so they depend on how ToJson spells its values. Reading and name lookup are separate
 * steps: a well-formed but unknown name is read, and NamesUnknownTo then reports it against a
 * registry, either the small one here or another.
 */
#include "game/cosmetics/CosmeticNames.hpp"
#include "game/ghosts/ReplayData.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

using game::CosmeticNames;
using game::ReplayData;

namespace {

/// A registry of a few names, so each case shows which name it refuses.
class FewNames : public CosmeticNames {
public:
    // The sets compare std::string keys, so the view has to be copied into a string before the
    // lookup.
    bool IsSkinSprite(std::string_view n) const override { return skins.count(std::string(n)) > 0; }
    bool IsCostumeSprite(std::string_view n) const override { return costumes.count(std::string(n)) > 0; }
    bool IsTrail(std::string_view n) const override { return trails.count(std::string(n)) > 0; }
    std::set<std::string> skins{"frog_green_0", "frog_green_1"};
    std::set<std::string> costumes{"costume_tophat_0"};
    std::set<std::string> trails{"None", "trail_fire"};
};

// Index i of each list describes one sample, so the lists must keep one length. The second sample
// has an empty costume name, which has to stay valid. Changing a value here also changes the text
// that the refusal cases search for.
ReplayData TwoSamples() {
    ReplayData r;
    r.timeStamps = {3.25f, 3.5166667f};
    r.positions = {{0.1f, -2.5f, 0.0f}, {1.0f, 1e-3f, -1.0f}};
    r.playerSpriteNames = {"frog_green_0", "frog_green_1"};
    r.playerFlipStates = {false, true};
    r.costumeSpriteNames = {"costume_tophat_0", ""};
    r.costumeFlipStates = {true, false};
    r.playerTrailNames = {"None", "trail_fire"};
    r.mapDate = "01/02/2027";
    return r;
}

} // namespace

TEST(ReplayDataTest, CompactJsonWithTheKeysInTheirOrderReadsBackTheSame) {
    // An empty record still writes each key, with empty lists and an empty date. The comparison is
    // on the exact text, so a change in key order or added white space fails it.
    EXPECT_EQ(ReplayData{}.ToJson(),
              R"({"timeStamps":[],"positions":[],"playerSpriteNames":[],"playerFlipStates":[],)"
              R"("costumeSpriteNames":[],"costumeFlipStates":[],"playerTrailNames":[],"mapDate":""})");
    const ReplayData r = TwoSamples();
    const std::string text = r.ToJson();
    // Floats are written with just enough digits to read back the same: 0.1f gives 0.1, and 1e-3f
    // gives 0.001. Whole values keep a decimal part, as in 1.0.
    EXPECT_EQ(text,
              R"({"timeStamps":[3.25,3.5166667],"positions":[{"x":0.1,"y":-2.5,"z":0.0},{"x":1.0,"y":0.001,"z":-1.0}],)"
              R"("playerSpriteNames":["frog_green_0","frog_green_1"],"playerFlipStates":[false,true],)"
              R"("costumeSpriteNames":["costume_tophat_0",""],"costumeFlipStates":[true,false],)"
              R"("playerTrailNames":["None","trail_fire"],"mapDate":"01/02/2027"})");
    std::string why;
    auto back = ReplayData::ReadUntrusted(text, why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->timeStamps, r.timeStamps);
    EXPECT_EQ(back->positions[1].y, r.positions[1].y);
    EXPECT_EQ(back->playerFlipStates, r.playerFlipStates);
    EXPECT_EQ(back->costumeSpriteNames, r.costumeSpriteNames);
    // Writing the record again also covers the fields that were not compared one by one.
    EXPECT_EQ(back->ToJson(), text);
}

// The text has no mapDate key, and its numbers are whole ones such as 1 where floats are stored.
// Both are accepted, and the date becomes an empty string.
TEST(ReplayDataTest, ARecordWithoutAMapDateStillReads) {
    std::string why;
    auto old = ReplayData::ReadUntrusted(
        R"({"timeStamps":[1],"positions":[{"x":1,"y":2,"z":0}],"playerSpriteNames":["frog_green_0"],)"
        R"("playerFlipStates":[false],"costumeSpriteNames":[""],"costumeFlipStates":[false],"playerTrailNames":["None"]})",
        why);
    ASSERT_TRUE(old) << why;
    EXPECT_EQ(old->mapDate, "");
    EXPECT_EQ(old->Count(), 1u);
}

TEST(ReplayDataTest, UntrustedRecordsAreRefusedWithAReasonThatQuotesNoneOfTheText) {
    const std::string good = TwoSamples().ToJson();
    // Only the first match is replaced, so "-1.0" hits the z of positions[1]. The searched text
    // must occur in the valid record: otherwise find gives npos and replace throws
    // std::out_of_range.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        const char* what;
        std::string text;
        std::string reason; // a part of the reason
    };
    // The reason shows which check refused the text. 1e39 and -1e300 fit a double but not a float,
    // whose largest value is about 3.4e38, so the field is named. -1e400 does not even fit a
    // double and fails as JSON. -3e38 fits a float and is stopped by the coordinate bound instead.
    // The oversize text is also broken JSON, so getting the size reason proves that the length is
    // checked before parsing. Removing a whole list takes its trailing comma along to keep the
    // JSON valid.
    const Case cases[] = {
        {"oversize, refused unparsed", std::string(ReplayData::kMaxJsonBytes + 1, '{'), "size limit"},
        {"not JSON", "{\"timeStamps\":[1,", "not a JSON record"},
        {"not an object", "[1,2]", "not a JSON record"},
        {"unequal lists", replaced("\"playerFlipStates\":[false,true]", "\"playerFlipStates\":[false]"), "one length"},
        {"a list missing", replaced("\"playerTrailNames\":[\"None\",\"trail_fire\"],", ""), "one length"},
        {"a float overflows", replaced("3.25", "1e39"), "timeStamps[0]"},
        {"a number beyond any float", replaced("-2.5", "-1e400"), "not a JSON record"},
        {"a position out of float range", replaced("-2.5", "-1e300"), "positions[0].y"},
        {"a number as text", replaced("0.1", "\"0.1\""), "positions[0].x"},
        {"a flip as a number", replaced("[false,true]", "[0,true]"), "playerFlipStates[0]"},
        {"a position beyond any run's reach", replaced("0.1", "1000001"), "positions[0]"},
        {"a position far below", replaced("-2.5", "-3e38"), "positions[0]"},
        {"a depth beyond reach", replaced("-1.0", "1e7"), "positions[1]"},
        {"a path for a skin", replaced("frog_green_1", "../../etc/passwd"), "playerSpriteNames[1]"},
        {"a skin of another form", replaced("frog_green_1", "frog_green"), "playerSpriteNames[1]"},
        {"a name over the length limit", replaced("frog_green_1", "frog_" + std::string(42, 'g') + "_1"),
         "playerSpriteNames[1]"},
        {"a path for a costume", replaced("costume_tophat_0", "Sprites/costume_tophat_0"), "costumeSpriteNames[0]"},
        {"markup for a trail", replaced("trail_fire", "<color=red>x</color>"), "playerTrailNames[1]"},
        {"a path for a trail", replaced("trail_fire", "Customization/Trails/trail_fire"), "playerTrailNames[1]"},
        {"no trail at all", replaced("\"None\"", "\"\""), "playerTrailNames[0]"},
        {"a map date of another form", replaced("01/02/2027", "2027-01-02"), "map date"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case keeps an earlier reason from satisfying this one.
        std::string why;
        EXPECT_FALSE(ReplayData::ReadUntrusted(c.text, why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
        for (const char* secret : {"passwd", "color=red", "2027-01-02", "frog_gold"})
            EXPECT_EQ(why.find(secret), std::string::npos) << c.what << ": " << why;
    }
    // The unchanged text must be accepted, or the refusals above would prove nothing about the
    // replaced parts.
    std::string why;
    EXPECT_TRUE(ReplayData::ReadUntrusted(good, why)) << why;
}

TEST(ReplayDataTest, CosmeticsThisGameDoesNotHaveAreReadAndNamedOnce) {
    // A player with a newer game wears a skin, a costume and a trail this one lacks.
    ReplayData r = TwoSamples();
    r.playerSpriteNames = {"frog_gold_1", "frog_gold_1"};
    r.costumeSpriteNames = {"frog_green_0", "costume_crown_0"}; // a skin's name is no costume
    r.playerTrailNames = {"trail_rainbow", "None"};
    std::string why;
    auto back = ReplayData::ReadUntrusted(r.ToJson(), why);
    ASSERT_TRUE(back) << why;
    // The result goes list by list, skins, then costumes, then trails, and not sample by sample.
    // frog_gold_1 is worn twice but listed once, and "None" is left out because the registry knows
    // it as a trail.
    EXPECT_EQ(back->NamesUnknownTo(FewNames{}),
              (std::vector<std::string>{"frog_gold_1", "frog_green_0", "costume_crown_0", "trail_rainbow"}));
    EXPECT_TRUE(TwoSamples().NamesUnknownTo(FewNames{}).empty()) << "empty sprite names are none of them";
}

TEST(ReplayDataTest, PositionsUpToTheBoundReadAndTheirDifferencesStayFinite) {
    ReplayData r = TwoSamples();
    // The bound itself is still accepted. With k as the bound, the difference is (-2k, 2k, k),
    // which must fit a float. Coordinates near 3e38 would fail here, since 6e38 overflows.
    r.positions = {{ReplayData::kMaxCoordinate, -ReplayData::kMaxCoordinate, 0.0f},
                   {-ReplayData::kMaxCoordinate, ReplayData::kMaxCoordinate, ReplayData::kMaxCoordinate}};
    std::string why;
    auto back = ReplayData::ReadUntrusted(r.ToJson(), why);
    ASSERT_TRUE(back) << why;
    const engine::Vec3 span = back->positions[1] - back->positions[0];
    EXPECT_TRUE(std::isfinite(span.x) && std::isfinite(span.y) && std::isfinite(span.z));
}

// If a full record could outgrow kMaxJsonBytes, ReadUntrusted would refuse what ToJson had
// written. The values are therefore chosen for long text: -1.2345678e-20 takes 14 characters, and
// false is one longer than true.
TEST(ReplayDataTest, AFullRecordOfTheLongestNamesStaysUnderTheReadLimit) {
    ReplayData r;
    const std::string longest(ReplayData::kMaxNameLength, 'w');
    for (std::size_t i = 0; i < ReplayData::kMaxSamples; ++i) {
        r.timeStamps.push_back(123456.789f + static_cast<float>(i));
        r.positions.push_back({-12345.678f, -0.00012345678f, -1.2345678e-20f});
        r.playerSpriteNames.push_back(longest);
        r.playerFlipStates.push_back(false);
        r.costumeSpriteNames.push_back(longest);
        r.costumeFlipStates.push_back(false);
        r.playerTrailNames.push_back(longest);
    }
    r.mapDate = "12/31/2027";
    EXPECT_LT(r.ToJson().size(), ReplayData::kMaxJsonBytes);
}

TEST(CosmeticNamesTest, InstalledNamesAreTheSkinAndCostumeSheetsSprites) {
    const CosmeticNames& names = CosmeticNames::Installed();
    EXPECT_TRUE(names.IsSkinSprite("frog_green_0"));
    EXPECT_TRUE(names.IsCostumeSprite("costume_tophat_0"));
    EXPECT_TRUE(names.IsTrail("None"));
    // A skin needs a known sheet and an index that exists in it, written in its plain form. An
    // index past the end, extra zeros, a second index, a path or another sheet's sprite does not
    // count.
    for (const char* bad : {"frog_green_99", "costume_tophat_0", "frog_green", "frog_green_0_1", "frog_gr..n_0",
                            "frog_green_00000", "deco_bed_0", "../frog_green_0", ""})
        EXPECT_FALSE(names.IsSkinSprite(bad)) << bad;
    EXPECT_FALSE(names.IsCostumeSprite("frog_green_0"));
    EXPECT_FALSE(names.IsTrail("Customization/Trails/trail_fire"));
    // The sheet is found by cutting off the final underscore and number. Without such a number
    // there is no sheet to name.
    EXPECT_EQ(CosmeticNames::SheetOf("frog_green_12"), "Sprites/frog_green");
    EXPECT_EQ(CosmeticNames::SheetOf("frog_green"), std::nullopt);
}
