/*
 * Evaluates the easing curves in double and narrows the result to float once, after both ends have
 * been answered without any curve.
 */
#include "engine/tween/Ease.hpp"

#include <cmath>

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

float EaseValue(Ease ease, float t) {
    // Exact ends: the trigonometric forms are off by a rounding error at 1.
    if (!(t > 0.0f)) return 0.0f; // also NaN
    if (t >= 1.0f) return 1.0f;
    const double x = t;
    // Starting from x makes a value outside the enum behave as Linear.
    double y = x;
    switch (ease) {
    case Ease::Linear: y = x; break;
    case Ease::InSine: y = 1.0 - std::cos(x * kPi / 2.0); break;
    case Ease::OutSine: y = std::sin(x * kPi / 2.0); break;
    case Ease::InOutSine: y = (1.0 - std::cos(x * kPi)) / 2.0; break;
    case Ease::InQuad: y = x * x; break;
    case Ease::OutQuad: y = 1.0 - (1.0 - x) * (1.0 - x); break;
    // Two half curves that meet at 0.5: x = 0.25 gives 0.125 and x = 0.75 gives 1 - 0.25 / 2 =
    // 0.875.
    case Ease::InOutQuad: y = x < 0.5 ? 2.0 * x * x : 1.0 - std::pow(2.0 - 2.0 * x, 2.0) / 2.0; break;
    case Ease::InCubic: y = x * x * x; break;
    case Ease::OutCubic: y = 1.0 - std::pow(1.0 - x, 3.0); break;
    case Ease::InOutCubic: y = x < 0.5 ? 4.0 * x * x * x : 1.0 - std::pow(2.0 - 2.0 * x, 3.0) / 2.0; break;
    }
    return static_cast<float>(y);
}

} // namespace engine
