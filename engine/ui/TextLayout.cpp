#include "engine/ui/TextLayout.hpp"

#include "engine/ui/Utf8.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Glyph {
    char32_t cp;
    int size;
    int advance;
    float kernBefore; // kerning with the glyph before, when both are of one size
    const std::string* source; // the span's text
    size_t byteStart;
    size_t byteEnd;
};

struct Line {
    size_t begin; // glyph range [begin, end)
    size_t end;
    int emptySize; // the size an empty line takes
};

// A hair of tolerance so a line exactly as wide as the box still fits.
constexpr float kFitSlack = 0.01f;

} // namespace

TextLayoutResult TextLayout::Layout(const std::vector<TextSpan>& spans, const TrueTypeFont& font,
                                    const TextLayoutSettings& settings) {
    TextLayoutResult result;
    std::vector<Glyph> glyphs;
    for (const TextSpan& span : spans) {
        for (size_t i = 0; i < span.text.size();) {
            size_t start = i;
            char32_t cp = Utf8::Decode(span.text, i);
            if (cp == '\r') continue; // "\r\n" is one line feed
            int advance = cp == '\n' ? 0 : font.Advance(cp, span.pixelSize);
            float kern = 0.0f;
            if (!glyphs.empty() && glyphs.back().size == span.pixelSize && glyphs.back().cp != '\n' && cp != '\n')
                kern = font.Kerning(glyphs.back().cp, cp, span.pixelSize);
            glyphs.push_back(Glyph{cp, span.pixelSize, advance, kern, &span.text, start, i});
        }
    }
    if (glyphs.empty()) return result;
    // What glyph k adds to a line or run that began at `start`: kerning binds it
    // to the glyph before only when that glyph is on the same line and run.
    auto step = [&](size_t k, size_t start) {
        float kern = k > start && glyphs[k - 1].size == glyphs[k].size ? glyphs[k].kernBefore : 0.0f;
        return static_cast<float>(glyphs[k].advance) + kern;
    };
    // Width of the run of one size from `k` (moved to its end), rounded to whole pixels.
    auto RunWidth = [&](size_t& k, size_t end) {
        size_t start = k;
        float w = 0.0f;
        while (k < end && glyphs[k].size == glyphs[start].size) w += step(k++, start);
        return std::round(w);
    };

    // Break into lines.
    const bool wrap = settings.wrap == HorizontalWrapMode::Wrap;
    const float maxWidth = settings.size.x + kFitSlack;
    std::vector<Line> lines;
    size_t lineStart = 0;
    size_t lastSpace = SIZE_MAX;
    float width = 0.0f;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        if (g.cp == '\n') {
            lines.push_back({lineStart, i, g.size});
            lineStart = i + 1;
            lastSpace = SIZE_MAX;
            width = 0.0f;
            continue;
        }
        // Measured as drawn: whole pixels.
        if (wrap && i > lineStart && g.cp != ' ' && std::round(width + step(i, lineStart)) > maxWidth) {
            if (lastSpace != SIZE_MAX) {
                // Break at the last space; the space itself shows on neither line.
                lines.push_back({lineStart, lastSpace, glyphs[lastSpace].size});
                lineStart = lastSpace + 1;
                width = 0.0f;
                for (size_t k = lineStart; k < i; ++k) width += step(k, lineStart);
            } else {
                // One word wider than the box: break inside it.
                lines.push_back({lineStart, i, g.size});
                lineStart = i;
                width = 0.0f;
            }
            lastSpace = SIZE_MAX;
        }
        if (g.cp == ' ') lastSpace = i;
        width += step(i, lineStart);
    }
    lines.push_back({lineStart, glyphs.size(), glyphs.back().size});

    // Measure lines.
    struct LineMetrics {
        int ascent = 0;
        int skip = 0;
        float width = 0.0f;
    };
    std::vector<LineMetrics> metrics(lines.size());
    float total = 0.0f;
    for (size_t l = 0; l < lines.size(); ++l) {
        LineMetrics& m = metrics[l];
        auto take = [&](int size) {
            FontPixelMetrics fm = font.Metrics(size);
            m.ascent = std::max(m.ascent, fm.ascent);
            m.skip = std::max(m.skip, fm.lineSkip);
        };
        if (lines[l].begin == lines[l].end) take(lines[l].emptySize);
        for (size_t k = lines[l].begin; k < lines[l].end; ++k) take(glyphs[k].size);
        // A line is as wide as its runs, each a whole number of pixels as the rasteriser draws it.
        for (size_t k = lines[l].begin; k < lines[l].end;) m.width += RunWidth(k, lines[l].end);
        total += static_cast<float>(m.skip) * settings.lineSpacing;
        result.width = std::max(result.width, m.width);
    }
    result.height = total;
    result.lineCount = static_cast<int>(lines.size());

    // Place them.
    int column = static_cast<int>(settings.alignment) % 3; // 0 left, 1 centre, 2 right
    int row = static_cast<int>(settings.alignment) / 3;    // 0 upper, 1 middle, 2 lower
    float top = row == 0 ? settings.size.y : row == 1 ? (settings.size.y + total) * 0.5f : total;
    top = std::round(top);
    for (size_t l = 0; l < lines.size(); ++l) {
        const LineMetrics& m = metrics[l];
        float x = column == 0 ? 0.0f : column == 1 ? (settings.size.x - m.width) * 0.5f : settings.size.x - m.width;
        x = std::round(x);
        float baseline = std::round(top - static_cast<float>(m.ascent));
        for (size_t k = lines[l].begin; k < lines[l].end;) {
            TextRun run;
            run.pixelSize = glyphs[k].size;
            run.line = static_cast<int>(l);
            FontPixelMetrics fm = font.Metrics(run.pixelSize);
            size_t runStart = k;
            size_t runEnd = k;
            run.width = RunWidth(runEnd, lines[l].end);
            for (k = runStart; k < runEnd; ++k)
                run.text.append(*glyphs[k].source, glyphs[k].byteStart, glyphs[k].byteEnd - glyphs[k].byteStart);
            run.position = {x, baseline + static_cast<float>(fm.ascent)};
            run.height = static_cast<float>(fm.height);
            x += run.width;
            result.runs.push_back(std::move(run));
        }
        top -= static_cast<float>(m.skip) * settings.lineSpacing;
    }
    return result;
}

} // namespace engine
