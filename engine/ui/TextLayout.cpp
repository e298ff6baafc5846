#include "engine/ui/TextLayout.hpp"

#include "engine/ui/Utf8.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

struct Glyph {
    char32_t cp;
    int size;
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

class Measurer {
public:
    Measurer(const Font& font, const std::vector<Glyph>& glyphs) : font_(font), glyphs_(glyphs) {}

    /// The text of glyphs [begin, end).
    std::string TextOf(size_t begin, size_t end) const {
        std::string text;
        for (size_t k = begin; k < end; ++k)
            text.append(*glyphs_[k].source, glyphs_[k].byteStart, glyphs_[k].byteEnd - glyphs_[k].byteStart);
        return text;
    }
    /// The end of the run of one size that starts at `begin`, within [begin, end).
    size_t RunEnd(size_t begin, size_t end) const {
        size_t k = begin;
        while (k < end && glyphs_[k].size == glyphs_[begin].size) ++k;
        return k;
    }
    /// Width of glyphs [begin, end) as drawn: each run of one size shaped on its own.
    float Width(size_t begin, size_t end) const {
        float w = 0.0f;
        for (size_t k = begin; k < end;) {
            size_t runEnd = RunEnd(k, end);
            w += static_cast<float>(font_.Measure(TextOf(k, runEnd), glyphs_[k].size));
            k = runEnd;
        }
        return w;
    }

private:
    const Font& font_;
    const std::vector<Glyph>& glyphs_;
};

} // namespace

TextLayoutResult TextLayout::Layout(const std::vector<TextSpan>& spans, const Font& font,
                                    const TextLayoutSettings& settings) {
    TextLayoutResult result;
    std::vector<Glyph> glyphs;
    for (const TextSpan& span : spans) {
        for (size_t i = 0; i < span.text.size();) {
            size_t start = i;
            char32_t cp = Utf8::Decode(span.text, i);
            if (cp == '\r') continue; // "\r\n" is one line feed
            glyphs.push_back(Glyph{cp, span.pixelSize, &span.text, start, i});
        }
    }
    if (glyphs.empty()) return result;
    const Measurer measure(font, glyphs);

    // Break into lines: at line feeds, and when wrapping, before the word that
    // would overflow (the space between shows on neither line) or inside a
    // word wider than the box.
    const bool wrap = settings.wrap == HorizontalWrapMode::Wrap;
    const float maxWidth = settings.size.x + kFitSlack;
    auto overflows = [&](size_t begin, size_t end) { return measure.Width(begin, end) > maxWidth; };
    std::vector<Line> lines;
    size_t lineStart = 0;
    size_t lastSpace = SIZE_MAX;
    for (size_t i = 0; i < glyphs.size();) {
        const Glyph& g = glyphs[i];
        if (g.cp == '\n') {
            lines.push_back({lineStart, i, g.size});
            lineStart = ++i;
            lastSpace = SIZE_MAX;
            continue;
        }
        if (g.cp == ' ') {
            lastSpace = i++;
            continue;
        }
        size_t wordEnd = i;
        while (wordEnd < glyphs.size() && glyphs[wordEnd].cp != ' ' && glyphs[wordEnd].cp != '\n') ++wordEnd;
        if (!wrap || !overflows(lineStart, wordEnd)) {
            i = wordEnd;
            continue;
        }
        if (lastSpace != SIZE_MAX) {
            // The word moves to a new line; it is measured there again.
            lines.push_back({lineStart, lastSpace, glyphs[lastSpace].size});
            lineStart = lastSpace + 1;
            lastSpace = SIZE_MAX;
            continue;
        }
        // One word wider than the box from the line's start: break inside it
        // before the first glyph that does not fit (at least one glyph a line).
        size_t cut = std::max(i, lineStart + 1);
        while (cut < wordEnd && !overflows(lineStart, cut + 1)) ++cut;
        lines.push_back({lineStart, cut, glyphs[cut].size});
        lineStart = i = cut;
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
        m.width = measure.Width(lines[l].begin, lines[l].end);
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
            size_t runEnd = measure.RunEnd(k, lines[l].end);
            run.text = measure.TextOf(k, runEnd);
            run.width = static_cast<float>(font.Measure(run.text, run.pixelSize));
            run.position = {x, baseline + static_cast<float>(fm.ascent)};
            run.height = static_cast<float>(fm.height);
            x += run.width;
            result.runs.push_back(std::move(run));
            k = runEnd;
        }
        top -= static_cast<float>(m.skip) * settings.lineSpacing;
    }
    return result;
}

} // namespace engine
