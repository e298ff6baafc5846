// The flat map finds what was set under every kind of key, through growth,
// and keeps apart the one key value it uses to mark a free slot.

#include "server/util/FlatIntMap.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <unordered_map>

namespace {

using server::FlatIntMap;

TEST(FlatIntMap, MatchesAStandardMapThroughGrowth) {
    FlatIntMap<std::int64_t, std::uint32_t> map;
    std::unordered_map<std::int64_t, std::uint32_t> model;
    std::mt19937_64 rng(5);
    for (std::uint32_t i = 0; i < 50'000; ++i) {
        // Sequential row ids, random ones and a few repeats, as boards see them.
        const std::int64_t key = i % 3 == 0 ? std::int64_t(i) : i % 3 == 1 ? std::int64_t(rng()) : std::int64_t(i / 2);
        map.Set(key, i);
        model[key] = i;
    }
    ASSERT_EQ(map.Size(), model.size());
    for (const auto& [key, value] : model) {
        const std::uint32_t* found = map.Find(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(*found, value) << key;
    }
    EXPECT_EQ(map.Find(-12345), nullptr);
}

TEST(FlatIntMap, EdgeKeysAreKeysLikeAnyOther) {
    FlatIntMap<std::int64_t, std::uint32_t> map(4);
    const std::int64_t most = std::numeric_limits<std::int64_t>::max();
    const std::int64_t least = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(map.Find(most), nullptr);
    for (std::int64_t key : {most, least, std::int64_t(0), std::int64_t(-1)}) map.Set(key, std::uint32_t(key & 0xff));
    map.Set(most, 7);
    EXPECT_EQ(map.Size(), 4u);
    EXPECT_EQ(*map.Find(most), 7u);
    EXPECT_EQ(*map.Find(least), 0u);
    EXPECT_EQ(*map.Find(0), 0u);
    EXPECT_EQ(*map.Find(-1), 0xffu);
}

TEST(FlatIntMap, AReservedMapTakesThatManyWithoutMovingItsValues) {
    FlatIntMap<std::uint32_t, std::uint32_t> map;
    map.Reserve(1000);
    map.Set(1, 1);
    const std::uint32_t* first = map.Find(1);
    for (std::uint32_t i = 2; i <= 1000; ++i) map.Set(i, i);
    EXPECT_EQ(map.Find(1), first) << "no growth within the reserved room";
    EXPECT_EQ(map.Size(), 1000u);
}

} // namespace
