#pragma once
// A generator seeded from the clock, for draws that need not repeat (the daily
// store's picks). Apart from the shared seeded Random, so drawing here never moves
// the level's sequence. Draws follow RandomGenerator.

#include "engine/util/RandomGenerator.hpp"

#include <cstdint>
#include <optional>

namespace engine {

class ClockRandom {
public:
    /// Seeds all 128 bits of state from the wall clock, the steady clock and this
    /// object's address, so two generators made in the same tick still differ.
    ClockRandom();

    /// Headless runs are repeatable: with a seed set, each new generator
    /// takes the next state of a sequence from that seed instead of the
    /// clock; none goes back to the clock. Main thread only.
    static void SetRepeatableSeed(std::optional<uint64_t> seed);

    /// Uniform int in [minInclusive, maxExclusive); min when max <= min.
    int Range(int minInclusive, int maxExclusive) { return generator_.Range(minInclusive, maxExclusive); }
    /// Uniform float in [minInclusive, maxInclusive].
    float Range(float minInclusive, float maxInclusive) { return generator_.Range(minInclusive, maxInclusive); }
    /// Uniform float in [0, 1], both ends included.
    float Value() { return generator_.Value(); }

private:
    RandomGenerator generator_;
};

} // namespace engine
