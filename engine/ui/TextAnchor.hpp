#pragma once
// Where text (or a layout group's children) sits in its rectangle, and how
// text wraps; with their names for content.

#include "engine/content/EnumNames.hpp"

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

// Content names ("MiddleCenter", "Overflow").
DAYLILY_ENUM_NAMES(engine::TextAnchor, {"UpperLeft", engine::TextAnchor::UpperLeft},
                   {"UpperCenter", engine::TextAnchor::UpperCenter}, {"UpperRight", engine::TextAnchor::UpperRight},
                   {"MiddleLeft", engine::TextAnchor::MiddleLeft}, {"MiddleCenter", engine::TextAnchor::MiddleCenter},
                   {"MiddleRight", engine::TextAnchor::MiddleRight}, {"LowerLeft", engine::TextAnchor::LowerLeft},
                   {"LowerCenter", engine::TextAnchor::LowerCenter}, {"LowerRight", engine::TextAnchor::LowerRight})
DAYLILY_ENUM_NAMES(engine::HorizontalWrapMode, {"Wrap", engine::HorizontalWrapMode::Wrap},
                   {"Overflow", engine::HorizontalWrapMode::Overflow})
