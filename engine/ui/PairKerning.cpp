/*
 * Turns the kerning part of a font's GPOS table into sorted vectors once, then answers glyph pairs
 * by binary search or class grid without touching the font again. Parse walks from script to
 * language to features to lookups to subtables, following offsets that each count from the start
 * of their own enclosing table. A subtable it cannot use is skipped and the rest still count; null
 * is returned when none remains. Adjustment relies on the order and the sizes that Parse sets up.
 */
#include "engine/ui/PairKerning.hpp"

#include "engine/ui/FontReader.hpp"

#include <algorithm>
#include <bit>
#include <optional>
#include <set>

namespace engine {

namespace {

// The bit of a value format that says its records hold an x advance.
constexpr uint16_t kXAdvance = 0x0004;

// Size in bytes of a value record, and where its x advance sits (if it has one).
size_t RecordSize(uint16_t format) { return 2u * static_cast<size_t>(std::popcount(static_cast<unsigned>(format & 0xFF))); }
// Fields are two bytes each, in bit order, so only those of the two lower bits come before the
// advance: format 0x0005 puts it at byte 2, format 0x0004 at byte 0.
std::optional<size_t> XAdvanceAt(uint16_t format) {
    if (!(format & kXAdvance)) return std::nullopt;
    return 2u * static_cast<size_t>(std::popcount(static_cast<unsigned>(format & 0x3)));
}

} // namespace

// The result selects a pair set in format 1 subtables; -1 means the glyph is not covered, which
// sends Adjustment on to the next subtable.
int PairKerning::Coverage::Index(uint16_t glyph) const {
    if (!glyphs.empty()) {
        auto it = std::lower_bound(glyphs.begin(), glyphs.end(), glyph);
        return it != glyphs.end() && *it == glyph ? static_cast<int>(it - glyphs.begin()) : -1;
    }
    // Finds the first range that starts beyond the glyph, so the range before it is the one
    // candidate. For range {10, 20, 5}, glyph 12 gives 5 + (12 - 10) = 7.
    auto it = std::upper_bound(ranges.begin(), ranges.end(), glyph,
                               [](uint16_t g, const std::array<uint16_t, 3>& r) { return g < r[0]; });
    if (it == ranges.begin()) return -1;
    const auto& r = *std::prev(it);
    return glyph <= r[1] ? r[2] + (glyph - r[0]) : -1;
}

// A glyph that is not listed belongs to class 0. That is a normal class with its own row and
// column in the grid, not a failure as -1 is for Coverage.
int PairKerning::ClassDef::Class(uint16_t glyph) const {
    if (!classes.empty())
        return glyph >= start && glyph - start < static_cast<int>(classes.size()) ? classes[glyph - start] : 0;
    auto it = std::upper_bound(ranges.begin(), ranges.end(), glyph,
                               [](uint16_t g, const std::array<uint16_t, 3>& r) { return g < r[0]; });
    if (it == ranges.begin()) return 0;
    const auto& r = *std::prev(it);
    return glyph <= r[1] ? r[2] : 0;
}

namespace {

bool ReadCoverage(const FontReader& r, size_t at, auto& out) {
    uint16_t format = r.U16(at);
    uint16_t count = r.U16(at + 2);
    if (format == 1) {
        if (!r.Has(at + 4, count * 2u)) return false;
        for (size_t i = 0; i < count; ++i) out.glyphs.push_back(r.U16(at + 4 + i * 2));
        // Index searches by bisection, which needs ascending glyphs.
        std::sort(out.glyphs.begin(), out.glyphs.end());
        return true;
    }
    if (format == 2) {
        if (!r.Has(at + 4, count * 6u)) return false;
        for (size_t i = 0; i < count; ++i) {
            size_t rec = at + 4 + i * 6;
            out.ranges.push_back({r.U16(rec), r.U16(rec + 2), r.U16(rec + 4)});
        }
        std::sort(out.ranges.begin(), out.ranges.end());
        return true;
    }
    return false;
}

bool ReadClassDef(const FontReader& r, size_t at, auto& out) {
    uint16_t format = r.U16(at);
    if (format == 1) {
        out.start = r.U16(at + 2);
        uint16_t count = r.U16(at + 4);
        if (!r.Has(at + 6, count * 2u)) return false;
        for (size_t i = 0; i < count; ++i) out.classes.push_back(r.U16(at + 6 + i * 2));
        return true;
    }
    if (format == 2) {
        uint16_t count = r.U16(at + 2);
        if (!r.Has(at + 4, count * 6u)) return false;
        for (size_t i = 0; i < count; ++i) {
            size_t rec = at + 4 + i * 6;
            out.ranges.push_back({r.U16(rec), r.U16(rec + 2), r.U16(rec + 4)});
        }
        std::sort(out.ranges.begin(), out.ranges.end());
        return true;
    }
    return false;
}

} // namespace

std::unique_ptr<PairKerning> PairKerning::Parse(std::span<const uint8_t> font, size_t offset, size_t length) {
    FontReader r(font);
    // The three offsets read below end at byte 10, so a shorter table has no complete header.
    if (!r.Has(offset, length) || length < 10) return nullptr;
    size_t features = offset + r.U16(offset + 6);
    size_t lookupList = offset + r.U16(offset + 8);

    // The default script's features, as a shaper given no script uses: DFLT,
    // else dflt, else latn, with its default language.
    size_t scripts = offset + r.U16(offset + 4);
    uint16_t scriptCount = r.U16(scripts);
    size_t langSys = 0;
    for (uint32_t want : {0x44464C54u /*DFLT*/, 0x64666C74u /*dflt*/, 0x6C61746Eu /*latn*/}) {
        for (size_t i = 0; i < scriptCount && !langSys; ++i) {
            size_t rec = scripts + 2 + i * 6;
            if (!r.Has(rec, 6) || r.U32(rec) != want) continue;
            size_t script = scripts + r.U16(rec + 4);
            // A script without a default language leaves langSys at 0, and the search goes on with
            // the next tag.
            if (uint16_t def = r.U16(script)) langSys = script + def;
        }
        if (langSys) break;
    }
    if (!langSys) return nullptr;

    // A set, so a lookup named by several kern features is applied once; it also yields the
    // lookups in ascending order.
    std::set<uint16_t> lookupIndices;
    uint16_t featureCount = r.U16(features);
    uint16_t langFeatures = r.U16(langSys + 4);
    for (size_t f = 0; f < langFeatures; ++f) {
        uint16_t featureIndex = r.U16(langSys + 6 + f * 2);
        if (featureIndex >= featureCount) continue;
        size_t rec = features + 2 + featureIndex * 6u;
        if (!r.Has(rec, 6) || r.U32(rec) != 0x6B65726E /* kern */) continue;
        size_t feature = features + r.U16(rec + 4);
        uint16_t count = r.U16(feature + 2);
        for (size_t k = 0; k < count; ++k) lookupIndices.insert(r.U16(feature + 4 + k * 2));
    }

    auto kerning = std::unique_ptr<PairKerning>(new PairKerning());
    uint16_t lookupCount = r.U16(lookupList);
    for (uint16_t index : lookupIndices) {
        if (index >= lookupCount) continue;
        size_t lookup = lookupList + r.U16(lookupList + 2 + index * 2u);
        uint16_t type = r.U16(lookup);
        uint16_t subCount = r.U16(lookup + 4);
        std::vector<Subtable> subtables;
        for (size_t s = 0; s < subCount; ++s) {
            size_t sub = lookup + r.U16(lookup + 6 + s * 2);
            if (type == 9) { // extension: the real subtable further on
                // Only an extension that wraps a pair adjustment (type 2) is taken. Its 32-bit
                // offset counts from the extension subtable, so it is added to sub.
                if (r.U16(sub + 2) != 2) continue;
                sub += r.U32(sub + 4);
            } else if (type != 2) {
                continue;
            }
            Subtable t;
            t.format = r.U16(sub);
            uint16_t vf1 = r.U16(sub + 4), vf2 = r.U16(sub + 6);
            size_t size1 = RecordSize(vf1), size2 = RecordSize(vf2);
            // Only the first glyph's record supplies the adjustment; the second one matters for
            // its size, to step from record to record.
            auto xAdvance = XAdvanceAt(vf1);
            if (!ReadCoverage(r, sub + r.U16(sub + 2), t.coverage)) continue;
            if (t.format == 1) {
                uint16_t sets = r.U16(sub + 8);
                // One set per coverage index, so pairs[i] belongs to the glyph for which Index
                // returns i.
                t.pairs.resize(sets);
                for (size_t p = 0; p < sets; ++p) {
                    size_t set = sub + r.U16(sub + 10 + p * 2);
                    uint16_t n = r.U16(set);
                    size_t recSize = 2 + size1 + size2;
                    // A set that runs past the data ends the reading: it and the later ones stay
                    // empty, and the sets before it are kept.
                    if (!r.Has(set + 2, n * recSize)) break;
                    for (size_t k = 0; k < n; ++k) {
                        size_t rec = set + 2 + k * recSize;
                        // The 2 skips the second glyph's id at the head of the record. Without an
                        // x advance the pair is kept with 0, so it still decides its lookup.
                        int16_t adjust = xAdvance ? r.I16(rec + 2 + *xAdvance) : 0;
                        t.pairs[p].emplace_back(r.U16(rec), adjust);
                    }
                    // Adjustment bisects this list by second glyph.
                    std::sort(t.pairs[p].begin(), t.pairs[p].end());
                }
            } else if (t.format == 2) {
                if (!ReadClassDef(r, sub + r.U16(sub + 8), t.first) || !ReadClassDef(r, sub + r.U16(sub + 10), t.second))
                    continue;
                uint16_t class1 = r.U16(sub + 12), class2 = r.U16(sub + 14);
                size_t recSize = size1 + size2;
                // The whole grid is checked before it is allocated, so counts from a damaged font
                // cannot ask for more entries than the data holds when records have a size.
                if (!r.Has(sub + 16, static_cast<size_t>(class1) * class2 * recSize)) continue;
                t.class2Count = class2;
                t.classAdjust.resize(static_cast<size_t>(class1) * class2);
                for (size_t c = 0; c < t.classAdjust.size(); ++c)
                    t.classAdjust[c] = xAdvance ? r.I16(sub + 16 + c * recSize + *xAdvance) : 0;
            } else {
                continue;
            }
            subtables.push_back(std::move(t));
        }
        if (!subtables.empty()) kerning->lookups_.push_back(std::move(subtables));
    }
    if (kerning->lookups_.empty()) return nullptr;
    return kerning;
}

// Sums over the lookups: -30 from one and -10 from another give -40. A pair found nowhere gives 0.
int PairKerning::Adjustment(uint16_t a, uint16_t b) const {
    int total = 0;
    for (const auto& lookup : lookups_) {
        for (const Subtable& t : lookup) {
            int index = t.coverage.Index(a);
            if (index < 0) continue;
            if (t.format == 1) {
                if (static_cast<size_t>(index) >= t.pairs.size()) continue;
                const auto& pairs = t.pairs[static_cast<size_t>(index)];
                // Pairs compare by glyph first, then by adjustment; the lowest adjustment as the
                // key lands on the first entry for b, whatever its value.
                auto it = std::lower_bound(pairs.begin(), pairs.end(), std::make_pair(b, int16_t{INT16_MIN}));
                if (it == pairs.end() || it->first != b) continue; // not this subtable's pair: try the next
                total += it->second;
            } else {
                int second = t.second.Class(b);
                // The grid is stored by rows of first classes: classes 2 and 3 with a class2Count
                // of 5 read entry 2 * 5 + 3 = 13.
                size_t c = static_cast<size_t>(t.first.Class(a)) * static_cast<size_t>(t.class2Count) +
                           static_cast<size_t>(second);
                if (second < t.class2Count && c < t.classAdjust.size()) total += t.classAdjust[c];
            }
            // Ends this lookup. A covered first glyph in a class subtable gets here even when the
            // adjustment is 0, so later subtables are not asked.
            break;
        }
    }
    return total;
}

} // namespace engine
