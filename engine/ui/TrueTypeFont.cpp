/*
 * Reads a font file's tables into plain arrays and answers width and height questions from them.
 * Parse checks the required tables, expands the advances to one per glyph and flattens the chosen
 * character map into ranges sorted by first code point. A query then goes from code point to
 * GlyphIndex, from there to an advance or a kerning pair in font units, and last to pixels through
 * unitsPerEm_. Fonts are filled in before being handed out as pointers to const, so the queries
 * only read.
 */
#include "engine/ui/TrueTypeFont.hpp"

#include "engine/ui/FontReader.hpp"
#include "engine/ui/PairKerning.hpp"
#include "engine/ui/Utf8.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

namespace engine {

namespace {

using Reader = FontReader;

struct Table {
    size_t offset = 0;
    size_t length = 0;
};

// The tag needs four characters, packed first byte highest: "head" becomes 0x68656164. The
// directory starts at byte 12 with 16-byte records, holding the table's offset at +8 and length at
// +12. A table reaching past the end of the data counts as absent.
std::optional<Table> FindTable(const Reader& r, const char* tag) {
    uint16_t count = r.U16(4);
    if (!r.Has(12, static_cast<size_t>(count) * 16)) return std::nullopt;
    uint32_t want = (static_cast<uint32_t>(tag[0]) << 24) | (static_cast<uint32_t>(tag[1]) << 16) |
                    (static_cast<uint32_t>(tag[2]) << 8) | static_cast<uint32_t>(tag[3]);
    for (size_t i = 0; i < count; ++i) {
        size_t rec = 12 + i * 16;
        if (r.U32(rec) != want) continue;
        Table t{r.U32(rec + 8), r.U32(rec + 12)};
        if (!r.Has(t.offset, t.length)) return std::nullopt;
        return t;
    }
    return std::nullopt;
}

bool Fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

// A 26.6 fixed-point ceiling, as a rasteriser rounds scaled metrics outward.
int CeilScaled(int units, int pixelSize, int unitsPerEm) {
    // Rounds towards positive infinity, so negative values move towards zero: at 16 pixels and
    // 1000 units per em, 800 gives 12.8 and becomes 13, while -200 gives -3.2 and becomes -3.
    return static_cast<int>(std::ceil(static_cast<double>(units) * pixelSize / unitsPerEm));
}

} // namespace

std::shared_ptr<const TrueTypeFont> TrueTypeFont::LoadFile(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open " + file.string();
        return nullptr;
    }
    // The extra parentheses keep this from being read as a function declaration. The buffer ends
    // with this call, so whatever the font keeps must be its own copy.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return Parse(bytes, error);
}

std::shared_ptr<const TrueTypeFont> TrueTypeFont::Fallback() {
    // The constructor is private, which rules out std::make_shared.
    auto font = std::shared_ptr<TrueTypeFont>(new TrueTypeFont());
    font->fallback_ = true;
    // With the default 1000 units per em, 500 is half the pixel size: 16 pixels at size 32.
    font->advances_ = {500};
    return font;
}

std::shared_ptr<const TrueTypeFont> TrueTypeFont::Parse(std::span<const uint8_t> bytes, std::string* error) {
    Reader r(bytes);
    auto font = std::shared_ptr<TrueTypeFont>(new TrueTypeFont());
    uint32_t version = r.U32(0);
    if (!r.Has(0, 12) || (version != 0x00010000 && version != 0x74727565 /*true*/ && version != 0x4F54544F /*OTTO*/)) {
        Fail(error, "not a TrueType or OpenType font");
        return nullptr;
    }
    auto head = FindTable(r, "head");
    auto hhea = FindTable(r, "hhea");
    auto maxp = FindTable(r, "maxp");
    auto hmtx = FindTable(r, "hmtx");
    auto cmap = FindTable(r, "cmap");
    if (!head || !hhea || !maxp || !hmtx || !cmap) {
        Fail(error, "font lacks a head, hhea, maxp, hmtx or cmap table");
        return nullptr;
    }
    // These minimums cover the fixed offsets read below; the last hhea field, for example, sits at
    // bytes 34 and 35.
    if (head->length < 54 || hhea->length < 36 || maxp->length < 6) {
        Fail(error, "font header tables are too short");
        return nullptr;
    }
    // Later the divisor of every scaling, so zero must not get through.
    font->unitsPerEm_ = r.U16(head->offset + 18);
    if (font->unitsPerEm_ < 16 || font->unitsPerEm_ > 16384) {
        Fail(error, "font has an invalid units-per-em");
        return nullptr;
    }
    font->ascender_ = r.I16(hhea->offset + 4);
    font->descender_ = r.I16(hhea->offset + 6);
    font->lineGap_ = r.I16(hhea->offset + 8);
    size_t metricsCount = r.U16(hhea->offset + 34);
    size_t glyphs = r.U16(maxp->offset + 4);
    if (metricsCount == 0 || glyphs == 0 || metricsCount > glyphs || hmtx->length < metricsCount * 4) {
        Fail(error, "font has inconsistent horizontal metrics");
        return nullptr;
    }
    // Only the first metricsCount glyphs have their own 4-byte entry; the rest repeat the last
    // advance. With 5 glyphs and 3 entries, glyphs 3 and 4 use entry 2.
    font->advances_.resize(glyphs);
    for (size_t g = 0; g < glyphs; ++g)
        font->advances_[g] = r.U16(hmtx->offset + std::min(g, metricsCount - 1) * 4);

    // Character map: the best Unicode subtable (full repertoire first).
    size_t cmapCount = r.U16(cmap->offset + 2);
    size_t best = 0;
    int bestScore = 0;
    for (size_t i = 0; i < cmapCount; ++i) {
        size_t rec = cmap->offset + 4 + i * 8;
        uint16_t platform = r.U16(rec), encoding = r.U16(rec + 2);
        size_t sub = cmap->offset + r.U32(rec + 4);
        uint16_t format = r.U16(sub);
        int score = 0;
        if (format == 12 && (platform == 0 || (platform == 3 && encoding == 10))) score = 3;
        else if (format == 4 && (platform == 0 || (platform == 3 && encoding == 1))) score = 2;
        // The strict comparison keeps the first of equally scored subtables.
        if (score > bestScore && r.Has(sub, 8)) {
            bestScore = score;
            best = sub;
        }
    }
    if (bestScore == 0) {
        Fail(error, "font has no Unicode character map");
        return nullptr;
    }
    if (r.U16(best) == 12) {
        uint32_t groups = r.U32(best + 12);
        if (!r.Has(best + 16, static_cast<size_t>(groups) * 12)) {
            Fail(error, "character map is cut short");
            return nullptr;
        }
        for (uint32_t g = 0; g < groups; ++g) {
            size_t at = best + 16 + g * 12;
            char32_t first = r.U32(at), last = r.U32(at + 4);
            // The group stores the glyph of its first character; keeping the difference makes
            // lookup a single addition. First 0x41 with glyph 36 gives -29, so 0x42 maps to 37.
            int64_t delta = static_cast<int64_t>(r.U32(at + 8)) - static_cast<int64_t>(first);
            if (last < first || last > 0x10FFFF) continue;
            font->ranges_.push_back({first, last, static_cast<int32_t>(delta), kLinear});
        }
    } else {
        // The file stores twice the segment count. Four parallel arrays follow, with two padding
        // bytes after the end codes: for 3 segments they start at 14, 22, 28 and 34 from the
        // subtable.
        size_t segments = r.U16(best + 6) / 2;
        size_t length = r.U16(best + 2);
        size_t ends = best + 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
               rangeOffsets = deltas + segments * 2;
        if (!r.Has(best, length) || rangeOffsets + segments * 2 > best + length) {
            Fail(error, "character map is cut short");
            return nullptr;
        }
        // The glyph-id words from the range offsets to the end of the subtable.
        size_t words = (best + length - rangeOffsets) / 2;
        font->glyphTable_.resize(words);
        for (size_t w = 0; w < words; ++w) font->glyphTable_[w] = r.U16(rangeOffsets + w * 2);
        for (size_t s = 0; s < segments; ++s) {
            char32_t first = r.U16(starts + s * 2), last = r.U16(ends + s * 2);
            // A segment starting at 0xFFFF is the format's closing marker, not a mapping.
            if (last < first || first == 0xFFFF) continue;
            int32_t delta = r.I16(deltas + s * 2);
            uint16_t rangeOffset = r.U16(rangeOffsets + s * 2);
            // A range offset counts bytes from its own slot, and glyphTable_ begins with those
            // slots, hence the added s. Segment 1 of 3 with offset 4 gives index 3, the first word
            // after the slots.
            int32_t table = rangeOffset == 0 ? kDelta16 : static_cast<int32_t>(s + rangeOffset / 2);
            font->ranges_.push_back({first, last, delta, table});
        }
    }
    // GlyphIndex searches by binary search and relies on this order.
    std::sort(font->ranges_.begin(), font->ranges_.end(),
              [](const CharRange& a, const CharRange& b) { return a.first < b.first; });
    // Kerning is optional: without a GPOS table kerning_ stays null and pairs adjust by 0.
    if (auto gpos = FindTable(r, "GPOS")) font->kerning_ = PairKerning::Parse(bytes, gpos->offset, gpos->length);
    return font;
}

uint16_t TrueTypeFont::GlyphIndex(char32_t cp) const {
    if (fallback_) return cp >= 0x20 ? 1 : 0;
    // Finds the first range starting after cp, so the one before it is the only candidate. With
    // ranges 0x20-0x7E and 0xA0-0xFF, 0x90 lands on the first, lies past its end and yields 0.
    auto it = std::upper_bound(ranges_.begin(), ranges_.end(), cp,
                               [](char32_t c, const CharRange& r) { return c < r.first; });
    if (it == ranges_.begin()) return 0;
    const CharRange& range = *std::prev(it);
    if (cp > range.last) return 0;
    int64_t glyph;
    if (range.tableOffset < 0) { // kDelta16 or kLinear
        glyph = static_cast<int64_t>(cp) + range.delta;
        if (range.tableOffset == kDelta16) glyph &= 0xFFFF; // format 4 arithmetic is modulo 65536
    } else {
        size_t at = static_cast<size_t>(range.tableOffset) + (cp - range.first);
        if (at >= glyphTable_.size()) return 0;
        glyph = glyphTable_[at];
        // A zero entry means no glyph, so the delta must not turn it into a real index.
        if (glyph != 0) glyph = (glyph + range.delta) & 0xFFFF;
    }
    // Indices outside the font become 0, which lets AdvanceUnits index advances_ without its own
    // check.
    return glyph > 0 && glyph < static_cast<int64_t>(advances_.size()) ? static_cast<uint16_t>(glyph) : 0;
}

int TrueTypeFont::AdvanceUnits(char32_t cp) const {
    // Must come before the lookup: the fallback maps printable characters to glyph 1, but its
    // advances_ holds a single entry.
    if (fallback_) return 500;
    return advances_[GlyphIndex(cp)];
}

FontPixelMetrics TrueTypeFont::Metrics(int pixelSize) const {
    FontPixelMetrics m;
    m.ascent = CeilScaled(ascender_, pixelSize, unitsPerEm_);
    m.descent = CeilScaled(descender_, pixelSize, unitsPerEm_);
    // Scaled from the unrounded sum, so it can differ from ascent - descent: 960 and -260 at 10
    // pixels and 1000 units per em give 10 and -2, but a height of 13.
    m.height = CeilScaled(ascender_ - descender_, pixelSize, unitsPerEm_);
    m.lineSkip = CeilScaled(ascender_ - descender_ + lineGap_, pixelSize, unitsPerEm_);
    return m;
}

int TrueTypeFont::Advance(char32_t cp, int pixelSize) const {
    // Hinted advances are whole pixels, rounded to the nearest.
    return static_cast<int>(std::lround(static_cast<double>(AdvanceUnits(cp)) * pixelSize / unitsPerEm_));
}

int TrueTypeFont::KerningUnits(char32_t first, char32_t second) const {
    return kerning_ ? kerning_->Adjustment(GlyphIndex(first), GlyphIndex(second)) : 0;
}

float TrueTypeFont::Kerning(char32_t first, char32_t second, int pixelSize) const {
    int units = KerningUnits(first, second);
    return units == 0 ? 0.0f : static_cast<float>(static_cast<double>(units) * pixelSize / unitsPerEm_);
}

// Adds whole-pixel advances and fractional kerning, rounding once at the end so small adjustments
// add up: three pairs of -0.4 take off 1.2, where rounding each would lose them. Decode moves i
// forward, and a previous of 0 means there is no pair yet.
int TrueTypeFont::Measure(std::string_view utf8, int pixelSize) const {
    double width = 0.0;
    char32_t previous = 0;
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = Utf8::Decode(utf8, i);
        if (previous) width += Kerning(previous, cp, pixelSize);
        width += Advance(cp, pixelSize);
        previous = cp;
    }
    return static_cast<int>(std::lround(width));
}

} // namespace engine
