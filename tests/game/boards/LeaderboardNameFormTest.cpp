/*
 * Checks what a leaderboard row shows: the player's name in its list and plain forms, the badge
 * for a place, and the scroll position for the player's own row. List names go through the rich
 * text parser, so the tests compare what is read on screen and in which size, not the markup. A
 * name form object counts base names over one build of the list, so the order of the rows is part
 * of the test.
 */
#include "game/boards/LeaderboardNameForm.hpp"
#include "game/boards/LeaderboardRows.hpp"

#include "engine/ui/RichText.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using game::LeaderboardNameForm;
using game::LeaderboardRows;

namespace {

/// What a rich text reads on screen, and whether any of it is not at the base size.
struct Shown {
    std::string text;
    std::string small; // the part at 70%
};

// The base size of 100 makes a suffix at 70% come out as 70 pixels. Any other size fails the test,
// so a size tag inside a player's name must be shown as text and not obeyed.
Shown Read(const std::string& markup) {
    Shown shown;
    for (const engine::TextSpan& span : engine::RichText::Parse(markup, 100)) {
        shown.text += span.text;
        if (span.pixelSize == 70) shown.small += span.text;
        else EXPECT_EQ(span.pixelSize, 100) << markup;
    }
    return shown;
}

TEST(LeaderboardNameFormTest, ListAndPlainFormsOfOneBuild) {
    struct Row {
        std::optional<std::string> name;
        // The first row with a base name drops its number and later ones show theirs: "Frog#1234"
        // reads "Frog", then "Frog#5678" reads "Frog #5678". Only digits after the last # are a
        // number, so "Pad#12a" stays whole.
        const char* list;  // as it reads
        const char* small; // the part in small type
        // Does not depend on the count, and keeps the spaces that the list form trims: " Frog #12"
        // gives " Frog ".
        const char* plain;
    };
    // The rows of one build, in order: the count of base names runs over all of them.
    const std::vector<Row> rows = {
        {"Frog#1234", "Frog", "", "Frog"},
        {"Frog#5678", "Frog #5678", "#5678", "Frog"},
        {"Frog#9012", "Frog #9012", "#9012", "Frog"},
        {"Frog", "Frog", "", "Frog"},
        {std::nullopt, "Anonymous", "", "Anonymous"},
        {std::nullopt, "Anonymous", "", "Anonymous"},
        {" Frog #12", "Frog #12", "#12", " Frog "},
        {"<size=500>X#4321", "<size=500>X", "", "<size=500>X"},
        {"<size=500>X#1111", "<size=500>X #1111", "#1111", "<size=500>X"},
        {"</size><size=9>Y</noparse>#7", "</size><size=9>Y</noparse>", "", "</size><size=9>Y</noparse>"},
        {"Lily#Pad#42", "Lily#Pad", "", "Lily#Pad"},
        {"Lily#Pad#43", "Lily#Pad #43", "#43", "Lily#Pad"},
        {"Pad#", "Pad#", "", "Pad#"},
        {"Pad#12a", "Pad#12a", "", "Pad#12a"},
        {"Pad##5", "Pad# #5", "#5", "Pad#"}, // the second base name "Pad#"
        {"#99", "", "", ""},
    };
    // One object serves the whole loop; a new one for each row would lose the count.
    LeaderboardNameForm build;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name.value_or("(no name)"));
        const Shown shown = Read(build.NextListRow(row.name));
        EXPECT_EQ(shown.text, row.list);
        EXPECT_EQ(shown.small, row.small);
        EXPECT_EQ(LeaderboardNameForm::Plain(row.name), row.plain);
    }
    LeaderboardNameForm nextBuild;
    EXPECT_EQ(Read(nextBuild.NextListRow("Frog#5678")).text, "Frog") << "each build counts afresh";
}

TEST(LeaderboardNameFormTest, BadgesOfTheFirstFivePlaces) {
    using Icon = LeaderboardRows::Icon;
    using Color = LeaderboardRows::PlaceColor;
    struct Case {
        // Counted from 0, so 0 is first place. Outside 0 to 4 there is no badge, and -1 is refused
        // as well.
        int rank;
        Icon icon;
        const char* amount;
        Color color;
    };
    const Case cases[] = {{0, Icon::Ruby, "200", Color::First},
                          {1, Icon::Ruby, "125", Color::Second},
                          {2, Icon::Coin, "500", Color::Third},
                          {3, Icon::Coin, "250", Color::Podium},
                          {4, Icon::Coin, "250", Color::Podium}};
    for (const Case& c : cases) {
        const auto badge = LeaderboardRows::BadgeOf(c.rank);
        ASSERT_TRUE(badge) << c.rank;
        EXPECT_EQ(badge->icon, c.icon) << c.rank;
        EXPECT_STREQ(badge->amount, c.amount) << c.rank;
        EXPECT_EQ(badge->color, c.color) << c.rank;
    }
    for (int rank : {5, 6, 100, -1}) EXPECT_FALSE(LeaderboardRows::BadgeOf(rank)) << rank;
}

// The position is 1 at the top and falls by the row's index over the row count: row 50 of 151
// gives 1 - 0.331 = 0.669. Row 300 of 201 would give about -0.49 and is held at 0.
TEST(LeaderboardNameFormTest, ScrollPositionOfTheOwnRow) {
    EXPECT_NEAR(LeaderboardRows::ScrollPositionOf(50, 151), 1.0 - 50.0 / 151.0, 1e-6);
    EXPECT_NEAR(LeaderboardRows::ScrollPositionOf(50, 151), 0.669, 0.001);
    EXPECT_EQ(LeaderboardRows::ScrollPositionOf(std::nullopt, 151), 1.0f) << "no own row: the top";
    EXPECT_EQ(LeaderboardRows::ScrollPositionOf(0, 1), 1.0f);
    EXPECT_NEAR(LeaderboardRows::ScrollPositionOf(200, 201), 1.0 / 201.0, 1e-6);
    EXPECT_EQ(LeaderboardRows::ScrollPositionOf(300, 201), 0.0f) << "kept within 0 to 1";
}

} // namespace
