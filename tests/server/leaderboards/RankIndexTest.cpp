#include "server/leaderboards/RankIndex.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace server;

namespace {

bool Before(const RankIndex::Item& a, const RankIndex::Item& b) { return RanksBefore(a.key, b.key); }

void ExpectSameOrder(const RankIndex& index, const std::vector<RankIndex::Item>& model) {
    ASSERT_EQ(index.Size(), model.size());
    std::vector<RankIndex::Item> all = index.Slice(0, model.size() + 5);
    ASSERT_EQ(all.size(), model.size());
    for (std::size_t i = 0; i < model.size(); ++i) {
        EXPECT_EQ(all[i].player, model[i].player) << "rank " << i;
        EXPECT_EQ(index.RankOf(model[i].key), i);
    }
}

TEST(RankIndex, EqualScoresRankTheEarlierPostFirst) {
    RankIndex index;
    index.Insert({{10.0, 5}, 1});
    index.Insert({{10.0, 2}, 2});
    index.Insert({{12.0, 9}, 3});
    index.Insert({{10.0, 7}, 4});
    std::vector<RankIndex::Item> order = index.Slice(0, 10);
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order[0].player, 3);
    EXPECT_EQ(order[1].player, 2);
    EXPECT_EQ(order[2].player, 1);
    EXPECT_EQ(order[3].player, 4);
}

TEST(RankIndex, MatchesASortedListThroughRandomInsertsErasesAndRebuilds) {
    std::mt19937 rng(1234);
    RankIndex index;
    std::vector<RankIndex::Item> model;
    std::int64_t seq = 0;
    for (int step = 0; step < 4000; ++step) {
        int action = int(rng() % 10);
        if (action < 6 || model.empty()) {
            // Few distinct scores, so ties are common.
            RankIndex::Item item{{double(rng() % 20), ++seq}, seq};
            index.Insert(item);
            model.insert(std::upper_bound(model.begin(), model.end(), item, Before), item);
        } else if (action < 9) {
            std::size_t at = rng() % model.size();
            EXPECT_TRUE(index.Erase(model[at].key));
            model.erase(model.begin() + std::ptrdiff_t(at));
        } else {
            EXPECT_FALSE(index.Erase({-1.0, -1})) << "erasing an absent key changes nothing";
        }
        if (step % 500 == 0) {
            ExpectSameOrder(index, model);
        }
        if (step == 2000) {
            index.BuildSorted(model);
        }
    }
    ExpectSameOrder(index, model);
    // Slices from every kind of start.
    for (std::size_t first : {std::size_t(0), model.size() / 3, model.size() - 1, model.size(), model.size() + 10}) {
        std::vector<RankIndex::Item> slice = index.Slice(first, 7);
        std::size_t expected = first >= model.size() ? 0 : std::min<std::size_t>(7, model.size() - first);
        ASSERT_EQ(slice.size(), expected) << first;
        for (std::size_t i = 0; i < slice.size(); ++i) {
            EXPECT_EQ(slice[i].player, model[first + i].player);
        }
    }
}

TEST(RankIndex, RankOfAnAbsentKeyCountsTheItemsBeforeIt) {
    RankIndex index;
    index.BuildSorted({{{30.0, 1}, 1}, {{20.0, 2}, 2}, {{10.0, 3}, 3}});
    EXPECT_EQ(index.RankOf({25.0, 99}), 1u);
    EXPECT_EQ(index.RankOf({20.0, 1}), 1u) << "same score, earlier post: ahead of the standing 20";
    EXPECT_EQ(index.RankOf({5.0, 0}), 3u);
    EXPECT_EQ(index.RankOf({99.0, 0}), 0u);
}

} // namespace
