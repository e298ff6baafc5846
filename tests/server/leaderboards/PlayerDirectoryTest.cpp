// Player cards: a card once made keeps its id, a load's older names never
// replace a rename, and renames give back their old room.

#include "server/leaderboards/PlayerDirectory.hpp"

#include <gtest/gtest.h>

namespace {

using server::PlayerDirectory;

std::string Name(const PlayerDirectory& d, PlayerDirectory::CardId card) {
    PlayerDirectory::Reading cards = d.Read();
    const PlayerDirectory::Card c = cards(card);
    return std::string(c.publicId) + "/" + (c.displayName ? std::string(*c.displayName) : "(none)");
}

TEST(PlayerDirectory, AJoinAddsOnlyPlayersWithoutACard) {
    PlayerDirectory d;
    std::vector<PlayerDirectory::CardId> ids;
    d.Join({{1, "alpha", std::nullopt}, {2, "beta", "Bee#0001"}, {3, "gamma", ""}}, ids);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(Name(d, ids[0]), "alpha/(none)");
    EXPECT_EQ(Name(d, ids[1]), "beta/Bee#0001");
    EXPECT_EQ(Name(d, ids[2]), "gamma/") << "an empty name is a name";

    // A later load that read an older name: the card as it stands is kept.
    d.Rename(2, "beta", "Buzz#0002");
    std::vector<PlayerDirectory::CardId> again;
    d.Join({{2, "beta", "Bee#0001"}, {4, "delta", "Dee#0004"}}, again);
    EXPECT_EQ(again[0], ids[1]);
    EXPECT_EQ(Name(d, again[0]), "beta/Buzz#0002");
    EXPECT_EQ(Name(d, again[1]), "delta/Dee#0004");
    EXPECT_EQ(d.Find(4), again[1]);
    EXPECT_FALSE(d.Find(5));
    EXPECT_EQ(d.Size(), 4u);
}

TEST(PlayerDirectory, ARenameOfAPlayerWithoutACardMakesOne) {
    // So that a period's load that read the old name meanwhile keeps the new one.
    PlayerDirectory d;
    d.Rename(9, "iota", "Eye#0009");
    std::vector<PlayerDirectory::CardId> ids;
    d.Join({{9, "iota", "Old#0001"}}, ids);
    EXPECT_EQ(Name(d, ids[0]), "iota/Eye#0009");
    d.Rename(9, "iota", std::nullopt);
    EXPECT_EQ(Name(d, ids[0]), "iota/(none)");
}

TEST(PlayerDirectory, ManyRenamesKeepEveryCardsTextsAndTheirRoomBounded) {
    PlayerDirectory d;
    std::vector<PlayerDirectory::CardId> ids;
    std::vector<PlayerDirectory::NewCard> cards;
    for (int p = 0; p < 100; ++p) cards.push_back({p, "player-" + std::to_string(p), "Frog#" + std::to_string(p)});
    d.Join(cards, ids);
    // Several megabytes of names written over each other: old texts are
    // compacted away along the way, the live ones survive each compaction.
    for (int round = 0; round < 2000; ++round) {
        for (int p = 0; p < 100; ++p) {
            d.Rename(p, "ignored", std::string(20, char('a' + round % 26)) + "#" + std::to_string(p));
        }
    }
    EXPECT_LE(d.TextBytes(), std::size_t(3) << 20) << "4.6 MB of names written, most of them dead";
    for (int p = 0; p < 100; ++p) {
        EXPECT_EQ(Name(d, ids[std::size_t(p)]),
                  "player-" + std::to_string(p) + "/" + std::string(20, char('a' + 1999 % 26)) + "#" + std::to_string(p));
    }
}

} // namespace
