/*
 * Checks how ghosts are picked from a leaderboard and how their names are shown. Entry builds
 * board rows, Choose turns a board, a target score, a range and the player's own id into picks,
 * and Ids or Names reduces those picks to one column that can be compared with a list. Order
 * counts in these comparisons: picks come back with the nearest score first, and the board's order
 * settles ties.
 */
#include "game/ghosts/GhostSelection.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using game::GhostSelection;
using services::LeaderboardEntry;

namespace {

LeaderboardEntry Entry(std::string id, double score, std::optional<std::string> name = std::nullopt) {
    // A missing name becomes the id plus "#1000", so a test that needs a row without a name has to
    // reset PlayerName afterwards. An empty string counts as given and is kept.
    LeaderboardEntry e;
    e.PlayerId = id;
    e.PlayerName = name ? name : std::optional<std::string>(id + "#1000");
    e.Score = score;
    return e;
}

std::vector<std::string> Ids(const std::vector<game::GhostPick>& picks) {
    std::vector<std::string> ids;
    for (const auto& p : picks) ids.push_back(p.playerId);
    return ids;
}

std::vector<std::string> Names(const std::vector<game::GhostPick>& picks) {
    std::vector<std::string> names;
    for (const auto& p : picks) names.push_back(p.name);
    return names;
}

} // namespace

TEST(GhostSelectionTest, TheNearestEntriesInAStableOrder) {
    const std::vector<LeaderboardEntry> board{Entry("a", 120), Entry("b", 110), Entry("c", 90), Entry("d", 80)};
    struct Case {
        int target;
        int range;
        const char* own;
        std::vector<std::string> want;
    };
    const Case cases[] = {
        {100, 2, "", {"b", "c"}},            // 20, 10, 10, 20: equal distances keep the board's order
        {100, 4, "", {"b", "c", "a", "d"}},
        {100, 5, "", {"b", "c", "a", "d"}},  // fewer entries than the range: every one is a candidate
        {110, 2, "b", {"a"}},                // the own entry is nearest and its place stays empty
        {100, 2, "d", {"b", "c"}},           // the own entry outside the range changes nothing
        {3, 2, "", {"d", "c"}},
        {100, 0, "", {}},
    };
    // The range is cut before the own entry is removed: for target 110 and range 2 the nearest are
    // b (0) and a (10), b is dropped and c (20) does not move up.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.target) + " range " + std::to_string(c.range) + " own " + c.own);
        EXPECT_EQ(Ids(GhostSelection::Choose(board, c.target, c.range, c.own)), c.want);
    }
}

TEST(GhostSelectionTest, TheOwnEntryAmongFiveLeavesFourGhosts) {
    std::vector<LeaderboardEntry> board;
    for (int i = 0; i < 8; ++i) board.push_back(Entry("p" + std::to_string(i), 100 + i * 10));
    board[2].PlayerId = "me"; // 120, at distance 0 from the target
    // The first five rows lie 20, 10, 0, 10 and 20 away, so "me" uses up one of the five places
    // and p5 at 30 stays out.
    const auto picks = GhostSelection::Choose(board, 120, 5, "me");
    EXPECT_EQ(Ids(picks), (std::vector<std::string>{"p1", "p3", "p0", "p4"}));
}

TEST(GhostSelectionTest, RepeatedNamesAreToldApartByTheirSuffix) {
    const std::vector<LeaderboardEntry> board{
        Entry("1", 10, "Frog#1234"), Entry("2", 10, "Frog#5678"), Entry("3", 10, "Toad"),
        Entry("4", 10, std::string()), // an empty name stays empty
        Entry("5", 10, " Frog "),      // the base name is trimmed; no suffix to add
    };
    // The first Frog shows its base name alone; the second finds that base taken and gets its
    // suffix back.
    EXPECT_EQ(Names(GhostSelection::Choose(board, 10, 5, "")),
              (std::vector<std::string>{"Frog", "Frog#5678", "Toad", "", "Frog"}));

    std::vector<LeaderboardEntry> anonymous{Entry("x", 1), Entry("y", 1)};
    anonymous[0].PlayerName.reset();
    anonymous[1].PlayerName.reset();
    EXPECT_EQ(Names(GhostSelection::Choose(anonymous, 1, 5, "")),
              (std::vector<std::string>{"Anonymous", "Anonymous"}));
}

// A suffix is the last # when at least one digit and nothing but digits follow it; otherwise the
// whole name is the base. Spaces around the base are trimmed.
TEST(GhostSelectionTest, NameEndings) {
    struct Case {
        const char* name;
        const char* base;
        const char* suffix;
    };
    const Case cases[] = {
        {"Frog#1234", "Frog", "#1234"}, {"Frog#12#34", "Frog#12", "#34"}, {"Frog#", "Frog#", ""},
        {"Frog#12a", "Frog#12a", ""},   {"#77", "", "#77"},               {"  Sir Hops #0042", "Sir Hops", "#0042"},
    };
    for (const Case& c : cases) {
        const GhostSelection::NameParts parts = GhostSelection::SplitName(c.name);
        EXPECT_EQ(parts.base, c.base) << c.name;
        EXPECT_EQ(parts.suffix, c.suffix) << c.name;
    }
}

TEST(GhostSelectionTest, AScoreThatIsNotANumberGoesLast) {
    // NaN compares false with every number, so a plain comparison of distances would give a sort
    // no consistent order. It stands first on the board to show that it is moved to the end, not
    // left in place.
    const std::vector<LeaderboardEntry> board{Entry("nan", std::nan("")), Entry("a", 50), Entry("b", 10)};
    EXPECT_EQ(Ids(GhostSelection::Choose(board, 10, 3, "")), (std::vector<std::string>{"b", "a", "nan"}));
}
