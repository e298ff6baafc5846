#pragma once
// Easing curves: map a tween's share of its duration (0..1) to the share of
// the way from the start value to the end value.

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
};

/// The eased value of t. t is clamped to 0..1, and the ends map exactly to 0
/// and 1, so a finished tween lands on its end value.
float EaseValue(Ease ease, float t);

} // namespace engine
