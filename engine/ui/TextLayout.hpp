#pragma once
// Lays spans of text out in a rectangle: lines at line feeds and, when
// wrapping, at spaces; each line's runs of one size share a baseline; lines
// stack downwards by the largest line skip on them (times lineSpacing) and
// are aligned in the rectangle. Each run of one size is measured as one
// shaped run in whole pixels (Font::Measure), as the window draws it.
//
// Coordinates: the rectangle's bottom-left corner is (0, 0), y up. A run's
// `position` is the top-left corner of its glyph box (the font's height at
// the run's size), as the draw list's TextDraw expects.

#include "engine/core/Vector.hpp"
#include "engine/ui/RichText.hpp"
#include "engine/ui/TextAnchor.hpp"
#include "engine/ui/Font.hpp"

#include <string>
#include <vector>

namespace engine {

struct TextRun {
    std::string text; // one line's worth, no line feeds
    int pixelSize = 0;
    Vec2 position;    // top-left of the glyph box
    float width = 0.0f;
    float height = 0.0f; // the glyph box: the font's height at pixelSize
    int line = 0;
};

struct TextLayoutSettings {
    Vec2 size;                  // the rectangle
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
    float lineSpacing = 1.0f;
};

struct TextLayoutResult {
    std::vector<TextRun> runs;
    int lineCount = 0;
    float width = 0.0f;  // the widest line
    float height = 0.0f; // all lines
};

class TextLayout {
public:
    static TextLayoutResult Layout(const std::vector<TextSpan>& spans, const Font& font,
                                   const TextLayoutSettings& settings);
};

} // namespace engine
