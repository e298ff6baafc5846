/*
 * Fills a generator's whole state once, in the constructor: from two clocks and the object's
 * address, or from a process-wide repeatable sequence when one is set.
 */
#include "engine/util/ClockRandom.hpp"

#include <chrono>
#include <cstdint>

namespace engine {

namespace {
// SplitMix64 step: spreads nearby clock readings over the whole 64-bit range.
uint64_t Mix(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Shared by all instances without a lock. Each construction advances it, so the order of
// construction decides which state a generator gets.
std::optional<uint64_t> repeatableState;
} // namespace

void ClockRandom::SetRepeatableSeed(std::optional<uint64_t> seed) { repeatableState = seed; }

ClockRandom::ClockRandom() {
    uint64_t s = 0;
    if (repeatableState) {
        // Mix also moves the stored seed on, so the next generator starts from a different state.
        s = Mix(*repeatableState);
    } else {
        s = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
        s ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) * 0x2545F4914F6CDD1Dull;
        s ^= static_cast<uint64_t>(reinterpret_cast<uintptr_t>(this));
    }
    // One step yields 64 bits, so two fill the four 32-bit words.
    uint64_t a = Mix(s);
    uint64_t b = Mix(s);
    RandomState state{static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                      static_cast<uint32_t>(b >> 32)};
    generator_.SetState(state); // an all-zero mix falls back to seed 0 there
}

} // namespace engine
