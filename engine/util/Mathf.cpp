/*
 * Wraps, steps, compares and rounds floats. PingPong builds on Repeat and RoundToInt on
 * RoundHalfEven, so a change to either helper also changes its caller.
 */
#include "engine/util/Mathf.hpp"

#include <algorithm>
#include <climits>

namespace engine {

float Mathf::Repeat(float t, float length) {
    // For t = -1 and length 3, floor gives -1 and the result is 2. Rounding can land the
    // difference slightly outside the range, hence the clamp.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
    float scale = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(b - a) < std::max(1e-6f * scale, Epsilon * 8.0f);
}

float Mathf::RoundHalfEven(float f) {
    if (!std::isfinite(f)) return f;
    float lower = std::floor(f);
    float fraction = f - lower; // exact in float for every finite f
    if (fraction > 0.5f) return lower + 1.0f;
    if (fraction < 0.5f) return lower;
    return std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
}

int Mathf::RoundToInt(float f) {
    if (std::isnan(f)) return 0;
    float r = RoundHalfEven(f);
    // 2^31 is exactly representable; INT_MAX is not, so compare against 2^31.
    if (r >= 2147483648.0f) return INT_MAX;
    // -2^31 is itself a valid int, so only smaller values saturate; casting a value outside the
    // int range would be undefined.
    if (r < -2147483648.0f) return INT_MIN;
    return static_cast<int>(r);
}

} // namespace engine
