#include "server/leaderboards/RankIndex.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace server;

namespace {

/// An entry of the model: its key and the card it was given (which names it).
struct Item {
    RankKey key;
    std::uint32_t card = 0;
};

bool Before(const Item& a, const Item& b) { return RanksBefore(a.key, b.key); }

std::vector<std::uint32_t> CardsInOrder(const RankIndex& index, std::size_t first, std::size_t count) {
    std::vector<RankIndex::NodeId> nodes;
    index.Slice(first, count, nodes);
    std::vector<std::uint32_t> cards;
    for (RankIndex::NodeId n : nodes) cards.push_back(index.At(n).card);
    return cards;
}

void ExpectSameOrder(const RankIndex& index, const std::vector<Item>& model) {
    ASSERT_EQ(index.Size(), model.size());
    std::vector<std::uint32_t> all = CardsInOrder(index, 0, model.size() + 5);
    ASSERT_EQ(all.size(), model.size());
    for (std::size_t i = 0; i < model.size(); ++i) {
        EXPECT_EQ(all[i], model[i].card) << "rank " << i;
        EXPECT_EQ(index.RankOf(model[i].key), i);
    }
}

TEST(RankIndex, EqualScoresRankTheEarlierPostFirst) {
    RankIndex index;
    index.Insert({{10.0, 5}, 0, 1});
    index.Insert({{10.0, 2}, 0, 2});
    index.Insert({{12.0, 9}, 0, 3});
    index.Insert({{10.0, 7}, 0, 4});
    EXPECT_EQ(CardsInOrder(index, 0, 10), (std::vector<std::uint32_t>{3, 2, 1, 4}));
}

TEST(RankIndex, MatchesASortedListThroughRandomInsertsRekeysAndRebuilds) {
    std::mt19937 rng(1234);
    RankIndex index;
    std::vector<Item> model;
    std::vector<RankIndex::NodeId> nodeOfCard;
    std::int64_t seq = 0;
    for (int step = 0; step < 4000; ++step) {
        if (rng() % 10 < 4 || model.empty()) {
            // Few distinct scores, so ties are common.
            const Item item{{double(rng() % 20), ++seq}, std::uint32_t(nodeOfCard.size())};
            nodeOfCard.push_back(index.Insert({item.key, seq * 1000, item.card}));
            model.insert(std::upper_bound(model.begin(), model.end(), item, Before), item);
        } else {
            // An entry takes a new key, better or worse, and keeps its node.
            const std::size_t at = rng() % model.size();
            Item item = model[at];
            model.erase(model.begin() + std::ptrdiff_t(at));
            item.key = {double(rng() % 20), ++seq};
            index.Rekey(nodeOfCard[item.card], item.key, seq * 1000);
            model.insert(std::upper_bound(model.begin(), model.end(), item, Before), item);
            const RankIndex::Entry e = index.At(nodeOfCard[item.card]);
            EXPECT_EQ(e.key, item.key);
            EXPECT_EQ(e.postedAtMillis, seq * 1000);
        }
        if (step % 500 == 0) ExpectSameOrder(index, model);
        if (step == 2000) {
            // A rebuild in rank order numbers the nodes by rank.
            std::vector<RankIndex::Entry> sorted;
            for (const Item& item : model) sorted.push_back({item.key, 0, item.card});
            index.BuildSorted(sorted);
            for (std::size_t i = 0; i < model.size(); ++i) nodeOfCard[model[i].card] = RankIndex::NodeId(i);
        }
    }
    ExpectSameOrder(index, model);
    // Slices from every kind of start.
    for (std::size_t first : {std::size_t(0), model.size() / 3, model.size() - 1, model.size(), model.size() + 10}) {
        std::vector<std::uint32_t> slice = CardsInOrder(index, first, 7);
        std::size_t expected = first >= model.size() ? 0 : std::min<std::size_t>(7, model.size() - first);
        ASSERT_EQ(slice.size(), expected) << first;
        for (std::size_t i = 0; i < slice.size(); ++i) EXPECT_EQ(slice[i], model[first + i].card);
    }
}

TEST(RankIndex, RankOfAnAbsentKeyCountsTheEntriesBeforeIt) {
    RankIndex index;
    index.BuildSorted({{{30.0, 1}, 0, 1}, {{20.0, 2}, 0, 2}, {{10.0, 3}, 0, 3}});
    EXPECT_EQ(index.RankOf({25.0, 99}), 1u);
    EXPECT_EQ(index.RankOf({20.0, 1}), 1u) << "same score, earlier post: ahead of the standing 20";
    EXPECT_EQ(index.RankOf({5.0, 0}), 3u);
    EXPECT_EQ(index.RankOf({99.0, 0}), 0u);
}

} // namespace
