#pragma once
// Pair kerning of an OpenType font: the advance adjustment between two glyphs,
// read from the pair-adjustment lookups (glyph pairs and class pairs) of the
// GPOS 'kern' feature of the default script and language, which is what the
// window's shaping rasteriser applies to text it is given without a script.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class PairKerning {
public:
    /// Reads the kerning of a font file's GPOS table (at `offset`, `length`);
    /// null when there is none or it cannot be read.
    static std::unique_ptr<PairKerning> Parse(std::span<const uint8_t> font, size_t offset, size_t length);

    /// The change of the first glyph's advance, in font units (usually negative).
    int Adjustment(uint16_t first, uint16_t second) const;

private:
    struct Coverage {
        std::vector<uint16_t> glyphs;                 // format 1: index = position
        std::vector<std::array<uint16_t, 3>> ranges;  // format 2: start, end, start index
        int Index(uint16_t glyph) const;
    };
    struct ClassDef {
        uint16_t start = 0;
        std::vector<uint16_t> classes;               // format 1
        std::vector<std::array<uint16_t, 3>> ranges; // format 2: start, end, class
        int Class(uint16_t glyph) const;
    };
    struct Subtable {
        Coverage coverage;
        int format = 1;
        // Format 1: per covered first glyph, (second glyph, adjustment) sorted by second.
        std::vector<std::vector<std::pair<uint16_t, int16_t>>> pairs;
        // Format 2: class1Count x class2Count adjustments.
        ClassDef first, second;
        int class2Count = 0;
        std::vector<int16_t> classAdjust;
    };
    // Each lookup adds its own adjustment; within a lookup the first subtable that covers the pair decides.
    std::vector<std::vector<Subtable>> lookups_;
};

} // namespace engine
