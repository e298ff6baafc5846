#pragma once
// A small seeded pseudo-random generator whose every draw is written down here, so
// that the same seed gives the same numbers with every compiler, standard library
// and machine. The level is built from these draws on every device, so nothing
// below may change without changing every map: the golden-sequence test pins it.
//
// Algorithm: xorshift128 (Marsaglia 2003) on four 32-bit words x, y, z, w.
//   t = x ^ (x << 11); x = y; y = z; z = w; w = w ^ (w >> 19) ^ t ^ (t >> 8);
//   the draw is the new w.
// Seeding from a 32-bit seed s (taken as its unsigned bit pattern):
//   x = s; y = 1812433253 * (x ^ (x >> 30)) + 1;
//   z = 1812433253 * (y ^ (y >> 30)) + 2; w = 1812433253 * (z ^ (z >> 30)) + 3
//   (all arithmetic modulo 2^32). y is never 0 when x is 0, so the state is never
//   all zero, which is the one state xorshift cannot leave.
// Range reductions (each takes exactly one draw u, a uint32):
//   int [min, max):  min + floor(u * (max - min) / 2^32), with the span computed in
//                    64 bits; when max <= min it returns min and takes no draw.
//   float [0, 1]:    v = (u >> 9) / 8388607.0f (23 bits; 0 and 1 both reachable).
//   float [a, b]:    (1 - v) * a + v * b in single precision, so v = 0 gives a and
//                    v = 1 gives b exactly.

#include <cstdint>

namespace engine {

/// The full state of a RandomGenerator, to save and restore a sequence.
struct RandomState {
    uint32_t x = 0;
    uint32_t y = 0;
    uint32_t z = 0;
    uint32_t w = 0;
    constexpr bool operator==(const RandomState&) const = default;
};

class RandomGenerator {
public:
    /// Seeded with 0, so an unseeded generator still repeats from run to run.
    RandomGenerator() { InitState(0); }
    explicit RandomGenerator(int32_t seed) { InitState(seed); }

    /// Restarts the sequence from a seed (see the seeding above).
    void InitState(int32_t seed);

    /// The next raw 32-bit draw.
    uint32_t NextUInt();

    /// Uniform int in [minInclusive, maxExclusive); min (and no draw) when max <= min.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform float in [minInclusive, maxInclusive]; works with the bounds swapped too.
    float Range(float minInclusive, float maxInclusive);
    /// Uniform float in [0, 1], both ends included.
    float Value();

    RandomState State() const { return state_; }
    /// Restores a saved state. An all-zero state would repeat 0 forever, so it is
    /// replaced by the state of seed 0.
    void SetState(RandomState state);

private:
    RandomState state_;
};

} // namespace engine
