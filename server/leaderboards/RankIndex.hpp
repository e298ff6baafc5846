#pragma once
// The order of one board period, kept in memory: a treap whose nodes count
// their subtree, so a rank, a slice of ranks and an update each cost O(log n)
// (plus the slice's length). Counting rows in SQLite is O(rank) and too slow
// for a million entries. Order: higher score first; on equal scores the
// earlier post (lower sequence number) first.
//
// Each node is the entry itself (key, time, the player's card), 40 bytes in
// chunks that never move: a player's entry keeps its node for good, and an
// improved score moves that node to its new place. A node's treap priority is
// a hash of its id, so it costs no room.

#include "server/util/ChunkedVector.hpp"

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
    using NodeId = std::uint32_t;

    /// What the index keeps of an entry besides its place.
    struct Entry {
        RankKey key;
        std::int64_t postedAtMillis = 0;
        /// The player's card (PlayerDirectory).
        std::uint32_t card = 0;
    };

    std::size_t Size() const { return Count(root_); }
    /// Replaces the contents with `count` entries already in rank order
    /// (linear time); entryAt(i) gives entry i, which gets node i.
    template <typename EntryAt>
    void BuildSorted(std::size_t count, EntryAt&& entryAt) {
        std::vector<std::int32_t> spine;
        StartBuild(count);
        for (std::size_t i = 0; i < count; ++i) PlaceSorted(entryAt(i), spine);
        FinishBuild(spine);
    }
    void BuildSorted(const std::vector<Entry>& entries) {
        BuildSorted(entries.size(), [&](std::size_t i) { return entries[i]; });
    }
    /// Keys must be unique (the sequence number makes them so).
    NodeId Insert(const Entry& entry);
    /// Gives an entry its new key and time, and moves it to its new rank.
    void Rekey(NodeId node, const RankKey& key, std::int64_t postedAtMillis);
    Entry At(NodeId node) const {
        const Node& n = nodes_[node];
        return Entry{{n.score, n.seq}, n.postedAtMillis, n.card};
    }
    /// Number of entries ranked before the key (the rank of an entry with this key).
    std::size_t RankOf(const RankKey& key) const;
    /// Appends the nodes of ranks [first, first + count), in rank order.
    void Slice(std::size_t first, std::size_t count, std::vector<NodeId>& out) const;

private:
    static constexpr std::int32_t Nil = -1;

    struct Node {
        double score = 0;
        std::int64_t seq = 0;
        std::int64_t postedAtMillis = 0;
        std::uint32_t card = 0;
        std::uint32_t size = 1;
        std::int32_t left = Nil;
        std::int32_t right = Nil;
    };
    static_assert(sizeof(Node) == 40);

    static RankKey KeyOf(const Node& n) { return RankKey{n.score, n.seq}; }
    static Node NodeOf(const Entry& e);
    void StartBuild(std::size_t count);
    /// Appends the next entry in rank order; the spine is the tree's right edge so far.
    void PlaceSorted(const Entry& entry, std::vector<std::int32_t>& spine);
    void FinishBuild(const std::vector<std::int32_t>& spine);
    static std::uint32_t Priority(std::int32_t n);
    std::uint32_t Count(std::int32_t n) const { return n == Nil ? 0 : nodes_[std::size_t(n)].size; }
    Node& NodeAt(std::int32_t n) { return nodes_[std::size_t(n)]; }
    const Node& NodeAt(std::int32_t n) const { return nodes_[std::size_t(n)]; }
    void Update(std::int32_t n);
    std::int32_t Merge(std::int32_t a, std::int32_t b);
    /// Splits t into entries ranked before key and the rest.
    void Split(std::int32_t t, const RankKey& key, std::int32_t& before, std::int32_t& rest);
    std::int32_t InsertNode(std::int32_t t, std::int32_t n);
    /// Takes the node with this key out of t's subtree (it must be there).
    std::int32_t Detach(std::int32_t t, const RankKey& key);
    void Collect(std::int32_t n, std::size_t offset, std::size_t first, std::size_t last,
                 std::vector<NodeId>& out) const;

    ChunkedVector<Node> nodes_;
    std::int32_t root_ = Nil;
};

} // namespace server
