#include "server/leaderboards/RankIndex.hpp"

#include <stdexcept>

namespace server {

RankIndex::RankIndex() : rngState_(0x9E3779B97F4A7C15ull) {}

std::uint32_t RankIndex::NextPriority() {
    // xorshift64*: priorities only need to look random to keep the tree shallow.
    rngState_ ^= rngState_ >> 12;
    rngState_ ^= rngState_ << 25;
    rngState_ ^= rngState_ >> 27;
    return std::uint32_t((rngState_ * 0x2545F4914F6CDD1Dull) >> 32);
}

void RankIndex::Update(std::int32_t n) {
    Node& node = nodes_[std::size_t(n)];
    node.size = 1 + Count(node.left) + Count(node.right);
}

std::int32_t RankIndex::NewNode(const Item& item) {
    Node node;
    node.item = item;
    node.priority = NextPriority();
    if (!free_.empty()) {
        std::int32_t n = free_.back();
        free_.pop_back();
        nodes_[std::size_t(n)] = node;
        return n;
    }
    if (nodes_.size() >= std::size_t(INT32_MAX)) {
        throw std::length_error("A board period holds too many entries.");
    }
    nodes_.push_back(node);
    return std::int32_t(nodes_.size() - 1);
}

void RankIndex::BuildSorted(const std::vector<Item>& items, std::size_t headroom) {
    nodes_.clear();
    free_.clear();
    root_ = Nil;
    nodes_.reserve(items.size() + headroom);
    // Cartesian-tree construction: keys arrive in order, the stack holds the
    // right spine, priorities decide where each new node hangs.
    std::vector<std::int32_t> spine;
    for (const Item& item : items) {
        std::int32_t n = NewNode(item);
        std::int32_t last = Nil;
        while (!spine.empty() && nodes_[std::size_t(spine.back())].priority < nodes_[std::size_t(n)].priority) {
            last = spine.back();
            spine.pop_back();
        }
        nodes_[std::size_t(n)].left = last;
        if (!spine.empty()) {
            nodes_[std::size_t(spine.back())].right = n;
        }
        spine.push_back(n);
    }
    if (spine.empty()) {
        return;
    }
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
        const Node& node = nodes_[std::size_t(n)];
        if (node.left != Nil) stack.push_back({node.left, false});
        if (node.right != Nil) stack.push_back({node.right, false});
    }
}

std::int32_t RankIndex::Merge(std::int32_t a, std::int32_t b) {
    if (a == Nil) return b;
    if (b == Nil) return a;
    if (nodes_[std::size_t(a)].priority > nodes_[std::size_t(b)].priority) {
        nodes_[std::size_t(a)].right = Merge(nodes_[std::size_t(a)].right, b);
        Update(a);
        return a;
    }
    nodes_[std::size_t(b)].left = Merge(a, nodes_[std::size_t(b)].left);
    Update(b);
    return b;
}

void RankIndex::Split(std::int32_t n, const RankKey& key, std::int32_t& before, std::int32_t& rest) {
    if (n == Nil) {
        before = rest = Nil;
        return;
    }
    Node& node = nodes_[std::size_t(n)];
    if (RanksBefore(node.item.key, key)) {
        Split(node.right, key, nodes_[std::size_t(n)].right, rest);
        before = n;
    } else {
        Split(node.left, key, before, nodes_[std::size_t(n)].left);
        rest = n;
    }
    Update(n);
}

void RankIndex::Insert(const Item& item) {
    std::int32_t n = NewNode(item);
    std::int32_t before = Nil, rest = Nil;
    Split(root_, item.key, before, rest);
    root_ = Merge(Merge(before, n), rest);
}

std::int32_t RankIndex::EraseFrom(std::int32_t n, const RankKey& key, bool& erased) {
    if (n == Nil) {
        return Nil;
    }
    Node& node = nodes_[std::size_t(n)];
    if (node.item.key == key) {
        erased = true;
        std::int32_t joined = Merge(node.left, node.right);
        free_.push_back(n);
        return joined;
    }
    if (RanksBefore(key, node.item.key)) {
        std::int32_t child = EraseFrom(node.left, key, erased);
        nodes_[std::size_t(n)].left = child;
    } else {
        std::int32_t child = EraseFrom(node.right, key, erased);
        nodes_[std::size_t(n)].right = child;
    }
    Update(n);
    return n;
}

bool RankIndex::Erase(const RankKey& key) {
    bool erased = false;
    root_ = EraseFrom(root_, key, erased);
    return erased;
}

std::size_t RankIndex::RankOf(const RankKey& key) const {
    std::size_t rank = 0;
    std::int32_t n = root_;
    while (n != Nil) {
        const Node& node = nodes_[std::size_t(n)];
        if (RanksBefore(node.item.key, key)) {
            rank += Count(node.left) + 1;
            n = node.right;
        } else {
            n = node.left;
        }
    }
    return rank;
}

void RankIndex::Collect(std::int32_t n, std::size_t offset, std::size_t first, std::size_t last,
                        std::vector<Item>& out) const {
    // offset: rank of the leftmost item of this subtree; [first, last) wanted.
    while (n != Nil) {
        const Node& node = nodes_[std::size_t(n)];
        std::size_t own = offset + Count(node.left);
        if (first < own) {
            Collect(node.left, offset, first, last, out);
        }
        if (own >= last) {
            return;
        }
        if (own >= first) {
            out.push_back(node.item);
        }
        offset = own + 1;
        n = node.right;
    }
}

std::vector<RankIndex::Item> RankIndex::Slice(std::size_t first, std::size_t count) const {
    std::vector<Item> out;
    std::size_t size = Size();
    if (first >= size || count == 0) {
        return out;
    }
    std::size_t last = first + std::min(count, size - first);
    out.reserve(last - first);
    Collect(root_, 0, first, last, out);
    return out;
}

} // namespace server
