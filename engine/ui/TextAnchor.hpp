#pragma once
// Where text sits in its rectangle.

namespace engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

/// Wrap: lines break at spaces (inside a long word, when it alone is wider)
/// to stay within the rectangle's width. Overflow: only line feeds break lines.
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };

} // namespace engine
