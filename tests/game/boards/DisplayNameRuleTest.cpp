#include "game/boards/DisplayNameRule.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using game::DisplayNameRule;
using Verdict = game::DisplayNameRule::Verdict;

TEST(DisplayNameRuleTest, TheNameRule) {
    const std::set<std::string> banned{"toe", "bad word"};
    struct Case {
        const char* name;
        Verdict want;
    };
    const Case cases[] = {
        {"Hopper", Verdict::Valid},
        {"mistoes", Verdict::BannedWord},      // inside other letters
        {"TOEtally", Verdict::BannedWord},     // in capitals
        {"t o e", Verdict::BannedWord},        // spaces between its letters
        {"ÀTOE", Verdict::BannedWord},
        {"badword", Verdict::Valid},           // a banned word with a space never matches
        {"bad word", Verdict::Valid},
        {"ab", Verdict::Length},
        {"abc", Verdict::Valid},
        {"a b", Verdict::Valid},               // 3 characters, although the compact form has 2
        {"abcdefghijklmnopqrst", Verdict::Valid},  // 20
        {"abcdefghijklmnopqrstu", Verdict::Length}, // 21
        {"Žabička", Verdict::Valid},           // letters outside ASCII
        {"Лягушка", Verdict::Valid},
        {"🐸🐸", Verdict::Valid},               // two characters, but 4 UTF-16 units
        {"", Verdict::Length},
        {"   ", Verdict::NotPlainText},        // blank
        {" \u3000 ", Verdict::NotPlainText},
        {"Frog\tKing", Verdict::NotPlainText}, // a control character
        {"Frog\nKing", Verdict::NotPlainText},
        {"Frog\x85King", Verdict::NotPlainText}, // malformed UTF-8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DisplayNameRule::Check(c.name, banned), c.want);
    }
    EXPECT_EQ(DisplayNameRule::Check("🐸🐸🐸🐸🐸🐸🐸🐸🐸🐸🐸", {}), Verdict::Length) << "22 UTF-16 units";
    EXPECT_EQ(DisplayNameRule::Check("mistoes", {}), Verdict::Valid) << "no words loaded: only the length counts";
}

TEST(DisplayNameRuleTest, LowerCaseFollowsTheAlphabetsNotJustAscii) {
    EXPECT_EQ(DisplayNameRule::ToLower("ÀÉÎÕÜ ŽĆŁ ΔΣ ДЖЁ Ab1"), "àéîõü žćł δσ джё ab1");
    EXPECT_EQ(DisplayNameRule::CompactForm(" Sir  Hops "), "sirhops");
}

TEST(DisplayNameRuleTest, TheFilesFormat) {
    // CRLF line ends, a trailing empty line, a line of spaces and a tab, names with spaces around.
    EXPECT_EQ(DisplayNameRule::Lines("first.txt\r\n  second.txt \r\n\r\n \t\n\rthird.txt\n"),
              (std::vector<std::string>{"first.txt", "second.txt", "third.txt"}));
    EXPECT_TRUE(DisplayNameRule::Lines("").empty());
    std::set<std::string> words;
    DisplayNameRule::AddWords("Toad\r\n  TOAD \n\t\nnewt", words);
    DisplayNameRule::AddWords("newt\rEft", words);
    EXPECT_EQ(words, (std::set<std::string>{"toad", "newt", "eft"})) << "one set, duplicates collapse";
}
