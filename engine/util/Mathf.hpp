#pragma once
// Single-precision maths helpers in the forms the game's rules are written in.
// Everything works in float, as the game's stored data does: rounding in double
// would give different hundredths (2.675f * 100 is exactly 267.5 in float).

#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    /// The smallest positive float (a subnormal), as a "not zero" threshold.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    /// a + (b - a) * t with t clamped to 0..1.
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where value lies between a and b, clamped to 0..1; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    /// t wrapped into [0, length] (like fmod, but never negative).
    static float Repeat(float t, float length);
    /// t bouncing between 0 and length: 0, up to length, back to 0, ...
    static float PingPong(float t, float length);
    /// current moved towards target by at most maxDelta, never past it.
    static float MoveTowards(float current, float target, float maxDelta);
    /// Equal within a relative tolerance of 1e-6 (at least 8 * Epsilon).
    static bool Approximately(float a, float b);
    /// 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    /// Rounds to the nearest whole number, halves to the even one
    /// (2.5 -> 2, 3.5 -> 4, -2.5 -> -2), whatever the FPU rounding mode.
    /// NaN and infinities come back unchanged.
    static float RoundHalfEven(float f);
    /// RoundHalfEven as an int; saturates outside the int range, NaN gives 0.
    static int RoundToInt(float f);

    /// Eases from `from` to `to`: t clamped to 0..1, t = t * t * (3 - 2t), then lerp.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = t * t * (3.0f - 2.0f * t);
        return from + (to - from) * t;
    }
    /// The shader form: 0 at x <= edge0, 1 at x >= edge1, smooth in between.
    /// With edge0 == edge1 it is a step: 0 below the edge, 1 from it on.
    static constexpr float SmoothStepEdge(float edge0, float edge1, float x) {
        if (edge0 == edge1) return x < edge0 ? 0.0f : 1.0f;
        float t = Clamp01((x - edge0) / (edge1 - edge0));
        return t * t * (3.0f - 2.0f * t);
    }

    /// The angle of (x, y) in degrees, -180..180.
    static float Atan2Deg(float y, float x) { return std::atan2(y, x) * Rad2Deg; }
};

} // namespace engine
