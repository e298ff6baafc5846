#pragma once
// The horizontal metrics of a TrueType/OpenType font file, read from its
// tables (head, hhea, maxp, hmtx, cmap), enough to lay text out without a
// rasteriser: advances per character and the vertical metrics, in pixels at
// a pixel size the way a hinting rasteriser reports them (whole pixels).
// Pair kerning comes from the GPOS 'kern' lookups (PairKerning); other
// shaping (ligatures, marks) is not applied.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PairKerning;

/// Vertical metrics at one pixel size, in whole pixels (y up from the baseline).
struct FontPixelMetrics {
    int ascent = 0;   // above the baseline
    int descent = 0;  // below the baseline, negative or 0
    int height = 0;   // about ascent - descent: the box a line of glyphs is drawn in
    int lineSkip = 0; // baseline to baseline
};

class TrueTypeFont {
public:
    /// Parses a font file in memory; null with the reason in `error` when it is not usable.
    static std::shared_ptr<const TrueTypeFont> Parse(std::span<const uint8_t> bytes, std::string* error = nullptr);
    static std::shared_ptr<const TrueTypeFont> LoadFile(const std::filesystem::path& file,
                                                        std::string* error = nullptr);
    /// A font with no file: every character advances half the size (last resort
    /// when no font file can be read, so text still lays out).
    static std::shared_ptr<const TrueTypeFont> Fallback();

    int unitsPerEm() const { return unitsPerEm_; }
    int ascender() const { return ascender_; }
    int descender() const { return descender_; }
    int lineGap() const { return lineGap_; }
    int glyphCount() const { return static_cast<int>(advances_.size()); }

    /// Glyph index of a code point; 0 (the missing-glyph box) when the font has none.
    uint16_t GlyphIndex(char32_t codePoint) const;
    bool HasGlyph(char32_t codePoint) const { return GlyphIndex(codePoint) != 0; }
    /// Advance width in font units.
    int AdvanceUnits(char32_t codePoint) const;

    FontPixelMetrics Metrics(int pixelSize) const;
    /// Advance in whole pixels at a pixel size.
    int Advance(char32_t codePoint, int pixelSize) const;
    /// Advance change between two characters in font units (0 without kerning).
    int KerningUnits(char32_t first, char32_t second) const;
    /// The same in pixels at a pixel size (fractional: shaping works in sub-pixels).
    float Kerning(char32_t first, char32_t second, int pixelSize) const;
    /// Width of a line of UTF-8 text in pixels, kerning included (line feeds
    /// are not special here).
    int Measure(std::string_view utf8, int pixelSize) const;

private:
    TrueTypeFont() = default;

    struct CharRange {
        char32_t first;
        char32_t last;
        // Format 12 groups map linearly; format 4 segments use delta or a glyph table.
        int32_t delta;
        int32_t tableOffset; // kLinear, kDelta16, or the index in glyphTable_ of `first`'s entry
    };
    static constexpr int32_t kLinear = -2;  // glyph = code + delta
    static constexpr int32_t kDelta16 = -1; // glyph = (code + delta) mod 65536

    int unitsPerEm_ = 1000;
    int ascender_ = 800;
    int descender_ = -200;
    int lineGap_ = 0;
    std::vector<uint16_t> advances_; // per glyph
    std::vector<CharRange> ranges_;  // sorted by first
    std::vector<uint16_t> glyphTable_;
    std::shared_ptr<const PairKerning> kerning_;
    bool fallback_ = false;
};

} // namespace engine
