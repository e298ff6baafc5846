#pragma once
// The order of one board period, kept in memory: a treap whose nodes count
// their subtree, so a rank, a slice of ranks and an update each cost O(log n)
// (plus the slice's length). Counting rows in SQLite is O(rank) and too slow
// for a million entries. Order: higher score first; on equal scores the
// earlier post (lower sequence number) first.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace server {

struct RankKey {
    double score = 0;
    std::int64_t seq = 0;

    /// True when a ranks before b.
    friend bool RanksBefore(const RankKey& a, const RankKey& b) {
        return a.score > b.score || (a.score == b.score && a.seq < b.seq);
    }
    friend bool operator==(const RankKey& a, const RankKey& b) { return a.score == b.score && a.seq == b.seq; }
};

class RankIndex {
public:
    struct Item {
        RankKey key;
        std::int64_t player = 0;
    };

    RankIndex();

    std::size_t Size() const { return Count(root_); }
    /// Replaces the contents with items already in rank order (linear time),
    /// with room for `headroom` more before the nodes move.
    void BuildSorted(const std::vector<Item>& items, std::size_t headroom = 0);
    /// Keys must be unique (the sequence number makes them so).
    void Insert(const Item& item);
    /// Removes the item with this key; false when there is none.
    bool Erase(const RankKey& key);
    /// Number of items ranked before the key (the rank of an item with this key).
    std::size_t RankOf(const RankKey& key) const;
    /// Items of ranks [first, first + count), in rank order.
    std::vector<Item> Slice(std::size_t first, std::size_t count) const;

private:
    static constexpr std::int32_t Nil = -1;

    struct Node {
        Item item;
        std::uint32_t priority = 0;
        std::uint32_t size = 1;
        std::int32_t left = Nil;
        std::int32_t right = Nil;
    };

    std::uint32_t Count(std::int32_t n) const { return n == Nil ? 0 : nodes_[std::size_t(n)].size; }
    void Update(std::int32_t n);
    std::int32_t NewNode(const Item& item);
    std::uint32_t NextPriority();
    std::int32_t Merge(std::int32_t a, std::int32_t b);
    /// Splits n into items ranked before key and the rest.
    void Split(std::int32_t n, const RankKey& key, std::int32_t& before, std::int32_t& rest);
    std::int32_t EraseFrom(std::int32_t n, const RankKey& key, bool& erased);
    void Collect(std::int32_t n, std::size_t offset, std::size_t first, std::size_t last, std::vector<Item>& out) const;

    std::vector<Node> nodes_;
    std::vector<std::int32_t> free_;
    std::int32_t root_ = Nil;
    std::uint64_t rngState_;
};

} // namespace server
