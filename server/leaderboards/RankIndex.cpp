/*
 * Keeps a period's entries in rank order in a treap: a binary tree ordered by key and shaped by
 * node priorities, where each node also stores its subtree's size so that ranks can be counted on
 * the way down. A sorted load runs StartBuild, then PlaceSorted for each entry, then FinishBuild,
 * which sets the root and the sizes; later changes go through Insert and Rekey. Nodes link by
 * their position in nodes_, which is also their id.
 */
#include "server/leaderboards/RankIndex.hpp"

#include <stdexcept>

namespace server {

std::uint32_t RankIndex::Priority(std::int32_t n) {
    // A bit mixer (murmur3's finaliser): ids in any order look random, which
    // is all a treap needs of its priorities to stay shallow.
    std::uint32_t h = std::uint32_t(n) * 0x9E3779B1u;
    // Each step is reversible, so two different ids never get the same priority and no tie has to
    // be broken.
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

void RankIndex::Update(std::int32_t n) {
    Node& node = NodeAt(n);
    node.size = 1 + Count(node.left) + Count(node.right);
}

RankIndex::Node RankIndex::NodeOf(const Entry& e) {
    Node node;
    node.score = e.key.score;
    node.seq = e.key.seq;
    node.postedAtMillis = e.postedAtMillis;
    node.card = e.card;
    return node;
}

void RankIndex::StartBuild(std::size_t count) {
    if (count >= std::size_t(INT32_MAX)) throw std::length_error("A board period holds too many entries.");
    nodes_.Clear();
    root_ = Nil;
}

void RankIndex::PlaceSorted(const Entry& entry, std::vector<std::int32_t>& spine) {
    // Cartesian-tree construction: keys arrive in order, the spine holds the
    // tree's right edge, priorities decide where each new node hangs.
    const std::int32_t n = std::int32_t(nodes_.PushBack(NodeOf(entry)));
    std::int32_t last = Nil;
    // With priorities 5, 3, 4 for nodes 0, 1, 2, the spine is [0, 1] when node 2 comes; node 1 is
    // popped and becomes its left child, and node 2 becomes the right child of node 0.
    while (!spine.empty() && Priority(spine.back()) < Priority(n)) {
        last = spine.back();
        spine.pop_back();
    }
    NodeAt(n).left = last;
    if (!spine.empty()) NodeAt(spine.back()).right = n;
    spine.push_back(n);
}

void RankIndex::FinishBuild(const std::vector<std::int32_t>& spine) {
    if (spine.empty()) return;
    root_ = spine.front();
    // Sizes bottom-up: children always come before their parent in a post-order walk.
    std::vector<std::pair<std::int32_t, bool>> stack{{root_, false}};
    while (!stack.empty()) {
        auto [n, childrenDone] = stack.back();
        stack.pop_back();
        if (childrenDone) {
            Update(n);
            continue;
        }
        stack.push_back({n, true});
        const Node& node = NodeAt(n);
        if (node.left != Nil) stack.push_back({node.left, false});
        if (node.right != Nil) stack.push_back({node.right, false});
    }
}

// Everything in a must rank before everything in b. The root of higher priority stays on top, and
// sizes are mended on the way back up.
std::int32_t RankIndex::Merge(std::int32_t a, std::int32_t b) {
    if (a == Nil) return b;
    if (b == Nil) return a;
    if (Priority(a) > Priority(b)) {
        NodeAt(a).right = Merge(NodeAt(a).right, b);
        Update(a);
        return a;
    }
    NodeAt(b).left = Merge(a, NodeAt(b).left);
    Update(b);
    return b;
}

// Cuts the subtree in two: before gets the keys that rank ahead of key, rest gets the others, an
// equal key included.
void RankIndex::Split(std::int32_t t, const RankKey& key, std::int32_t& before, std::int32_t& rest) {
    if (t == Nil) {
        before = rest = Nil;
        return;
    }
    if (RanksBefore(KeyOf(NodeAt(t)), key)) {
        std::int32_t right = Nil;
        Split(NodeAt(t).right, key, right, rest);
        NodeAt(t).right = right;
        before = t;
    } else {
        std::int32_t left = Nil;
        Split(NodeAt(t).left, key, before, left);
        NodeAt(t).left = left;
        rest = t;
    }
    Update(t);
}

std::int32_t RankIndex::InsertNode(std::int32_t t, std::int32_t n) {
    // Down to where the new node's priority puts it, then the subtree there
    // splits around it: one pass, no merges.
    if (t == Nil) return n;
    if (Priority(n) > Priority(t)) {
        std::int32_t left = Nil, right = Nil;
        Split(t, KeyOf(NodeAt(n)), left, right);
        NodeAt(n).left = left;
        NodeAt(n).right = right;
        Update(n);
        return n;
    }
    if (RanksBefore(KeyOf(NodeAt(n)), KeyOf(NodeAt(t)))) {
        const std::int32_t left = InsertNode(NodeAt(t).left, n);
        NodeAt(t).left = left;
    } else {
        const std::int32_t right = InsertNode(NodeAt(t).right, n);
        NodeAt(t).right = right;
    }
    Update(t);
    return t;
}

RankIndex::NodeId RankIndex::Insert(const Entry& entry) {
    if (nodes_.Size() >= std::size_t(INT32_MAX)) throw std::length_error("A board period holds too many entries.");
    const std::int32_t n = std::int32_t(nodes_.PushBack(NodeOf(entry)));
    root_ = InsertNode(root_, n);
    return NodeId(n);
}

// Takes the node with this key out by merging its two children into its place. Links change only
// after the key is found, so the throw leaves the tree as it was.
std::int32_t RankIndex::Detach(std::int32_t t, const RankKey& key) {
    if (t == Nil) throw std::logic_error("The rank index does not hold the entry it is asked to move.");
    const Node& node = NodeAt(t);
    if (KeyOf(node) == key) return Merge(node.left, node.right);
    if (RanksBefore(key, KeyOf(node))) {
        const std::int32_t left = Detach(node.left, key);
        NodeAt(t).left = left;
    } else {
        const std::int32_t right = Detach(node.right, key);
        NodeAt(t).right = right;
    }
    Update(t);
    return t;
}

void RankIndex::Rekey(NodeId id, const RankKey& key, std::int64_t postedAtMillis) {
    const std::int32_t n = std::int32_t(id);
    // The search goes by the old key, so the node must leave the tree before its score and seq are
    // overwritten.
    root_ = Detach(root_, KeyOf(NodeAt(n)));
    Node& node = NodeAt(n);
    node.score = key.score;
    node.seq = key.seq;
    node.postedAtMillis = postedAtMillis;
    // The old links still point at nodes that stayed in the tree. The node keeps its id, so ids
    // held by callers remain good.
    node.left = node.right = Nil;
    node.size = 1;
    root_ = InsertNode(root_, n);
}

// Counts the entries ahead of key, so the first rank is 0 and key need not be in the index. Going
// right past a node with 3 entries at its left adds 4.
std::size_t RankIndex::RankOf(const RankKey& key) const {
    std::size_t rank = 0;
    std::int32_t n = root_;
    while (n != Nil) {
        const Node& node = NodeAt(n);
        if (RanksBefore(KeyOf(node), key)) {
            rank += Count(node.left) + 1;
            n = node.right;
        } else {
            n = node.left;
        }
    }
    return rank;
}

void RankIndex::Collect(std::int32_t n, std::size_t offset, std::size_t first, std::size_t last,
                        std::vector<NodeId>& out) const {
    // offset: rank of the leftmost entry of this subtree; [first, last) wanted.
    while (n != Nil) {
        const Node& node = NodeAt(n);
        // For [2, 4) at a root with 3 entries at its left, own is 3: the left side is searched for
        // rank 2, the root is taken, and the right side starts at offset 4.
        const std::size_t own = offset + Count(node.left);
        if (first < own) Collect(node.left, offset, first, last, out);
        if (own >= last) return;
        if (own >= first) out.push_back(NodeId(n));
        offset = own + 1;
        n = node.right;
    }
}

void RankIndex::Slice(std::size_t first, std::size_t count, std::vector<NodeId>& out) const {
    const std::size_t size = Size();
    if (first >= size || count == 0) return;
    // Limiting count to what remains keeps the sum from overflowing: with 10 entries, first 8 and
    // count 5 give last 10.
    const std::size_t last = first + std::min(count, size - first);
    out.reserve(out.size() + (last - first));
    Collect(root_, 0, first, last, out);
}

} // namespace server
