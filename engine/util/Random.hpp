#pragma once
// The engine's shared seeded generator: one sequence for the whole game, which the
// level generation seeds for every segment and other components draw from unseeded.
// Every draw is defined in RandomGenerator.hpp. Main thread only.

#include "engine/util/RandomGenerator.hpp"

#include <cstdint>

namespace engine {

class Random {
public:
    /// Restarts the shared sequence from a seed. Before the first call the
    /// sequence is that of seed 0, so unseeded runs still repeat.
    static void InitState(int32_t seed);

    /// Uniform int in [minInclusive, maxExclusive); min (and no draw) when max <= min.
    static int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1], both ends included.
    static float Value();

    /// Saves and restores the shared sequence (a test or a replay can resume it).
    static RandomState State();
    static void SetState(RandomState state);

private:
    static RandomGenerator& Shared();
};

} // namespace engine
