#pragma once
// A hash map from integers to small values, in one flat array (open
// addressing, linear probing): a lookup touches one or two cache lines and an
// entry costs its key and value, not a node of its own with a pointer and an
// allocation. Entries are never removed one by one (the maps of a board only
// grow), so there are no tombstones. Growing rehashes everything: reserve the
// expected size up front.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>
#include <utility>
#include <vector>

namespace server {

template <typename K, typename V>
class FlatIntMap {
    static_assert(std::is_integral_v<K>, "keys are integers");

public:
    explicit FlatIntMap(std::size_t expected = 0) { Reserve(expected); }

    std::size_t Size() const { return size_ + (hasFreeKey_ ? 1 : 0); }

    const V* Find(K key) const {
        if (key == FreeKey) return hasFreeKey_ ? &freeKeyValue_ : nullptr;
        if (slots_.empty()) return nullptr;
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            const Slot& slot = slots_[i];
            if (slot.key == key) return &slot.value;
            if (slot.key == FreeKey) return nullptr;
        }
    }
    V* Find(K key) { return const_cast<V*>(std::as_const(*this).Find(key)); }

    /// Adds the key with this value, or gives it this value when it is there.
    void Set(K key, V value) {
        if (key == FreeKey) {
            hasFreeKey_ = true;
            freeKeyValue_ = value;
            return;
        }
        if ((size_ + 1) * 4 > slots_.size() * 3) Grow((size_ + 1) * 2);
        for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
            Slot& slot = slots_[i];
            if (slot.key == key) {
                slot.value = value;
                return;
            }
            if (slot.key == FreeKey) {
                slot = Slot{key, value};
                ++size_;
                return;
            }
        }
    }

    /// Room for `count` entries in all before the next growth.
    void Reserve(std::size_t count) {
        if (count * 4 > slots_.size() * 3) Grow(count);
    }

private:
    static constexpr K FreeKey = std::numeric_limits<K>::max();

    // Packed: a 64-bit key with a 32-bit value takes 12 bytes, not 16.
    struct __attribute__((packed, aligned(4))) Slot {
        K key = FreeKey;
        V value{};
    };

    std::size_t Home(K key) const {
        // Fibonacci hashing: sequential keys (database row ids) spread evenly.
        return std::size_t((std::uint64_t(key) * 0x9E3779B97F4A7C15ull) >> shift_);
    }

    void Grow(std::size_t count) {
        std::size_t capacity = 16;
        unsigned bits = 4;
        while (capacity * 3 < count * 4) {
            capacity *= 2;
            ++bits;
        }
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(capacity, Slot{});
        mask_ = capacity - 1;
        shift_ = 64 - bits;
        size_ = 0;
        for (const Slot& slot : old) {
            if (slot.key != FreeKey) Set(slot.key, slot.value);
        }
    }

    std::vector<Slot> slots_;
    std::size_t mask_ = 0;
    unsigned shift_ = 64;
    std::size_t size_ = 0;
    /// The one key value that marks a free slot is kept aside.
    bool hasFreeKey_ = false;
    V freeKeyValue_{};
};

} // namespace server
