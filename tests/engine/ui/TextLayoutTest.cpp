/*
 * Checks text from markup to pixels: markup is parsed into styled runs, the runs are placed on
 * lines inside a box, and rasterized glyphs must land where measuring put them. Most expected
 * positions are computed from the same font's Measure and Metrics, so those checks do not depend
 * on one particular typeface. Vertical positions grow upward, so the first line's top sits at the
 * box height and later lines have smaller values. The last tests cover refused font files, the
 * library's fallback to its default font, and UTF-8 decoding.
 */
#include "engine/core/Log.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/TextLayout.hpp"
#include "engine/ui/Utf8.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    // Refers to the font held by the library's default face; the fixture does not own it.
    const Font& font = *FontLibrary::Default().font;

    // Lays text out at a base size of 40. With rich off the markup skips the tag parser, so the
    // same string can be compared with and without its tags taking effect.
    TextLayoutResult Lay(const std::string& markup, Vec2 size, bool rich = true,
                         HorizontalWrapMode wrap = HorizontalWrapMode::Wrap,
                         TextAnchor align = TextAnchor::UpperLeft) {
        TextLayoutSettings s;
        s.size = size;
        s.wrap = wrap;
        s.alignment = align;
        return TextLayout::Layout(rich ? RichText::Parse(markup, 40) : RichText::Plain(markup, 40), font, s);
    }
};

TEST_F(TextLayoutTest, DefaultFontIsARealFont) {
    EXPECT_FALSE(FontLibrary::Default().file.empty());
    EXPECT_TRUE(font.HasGlyph(U'A'));
    EXPECT_GT(font.Measure("W", 40), font.Measure("i", 40));
    FontPixelMetrics m = font.Metrics(40);
    EXPECT_GT(m.ascent, 0);
    // Descent is negative because it is measured upward from the baseline, like ascent.
    EXPECT_LT(m.descent, 0);
    EXPECT_GE(m.lineSkip, m.height);
}

TEST_F(TextLayoutTest, SizeTagLaysTheSuffixOutSmaller) {
    auto rich = Lay("Frog <size=70%>#5678</size>", {1000, 200});
    ASSERT_EQ(rich.runs.size(), 2u);
    const TextRun& base = rich.runs[0];
    const TextRun& suffix = rich.runs[1];
    EXPECT_EQ(base.text, "Frog ");
    EXPECT_EQ(suffix.text, "#5678");
    EXPECT_EQ(base.pixelSize, 40);
    // 70% of the base size: 0.7 * 40 = 28.
    EXPECT_EQ(suffix.pixelSize, 28);
    EXPECT_LT(suffix.height, base.height);
    // The run is measured at its own size, not scaled down from its width at 40, so hinting or
    // rounding at 28 is part of the expected width.
    EXPECT_FLOAT_EQ(suffix.width, static_cast<float>(font.Measure("#5678", 28)));
    EXPECT_LT(suffix.width, static_cast<float>(font.Measure("#5678", 40)));
    // Same line, one baseline: the smaller run follows the first and its box top is lower.
    EXPECT_EQ(suffix.line, 0);
    EXPECT_FLOAT_EQ(suffix.position.x, base.position.x + base.width);
    // A run's position is its top left corner, so its baseline lies one ascent below. The smaller
    // run has the smaller ascent, and its top must therefore sit lower for the baselines to meet.
    float baseBaseline = base.position.y - static_cast<float>(font.Metrics(40).ascent);
    float suffixBaseline = suffix.position.y - static_cast<float>(font.Metrics(28).ascent);
    EXPECT_FLOAT_EQ(baseBaseline, suffixBaseline);
    EXPECT_LT(suffix.position.y, base.position.y);
    EXPECT_FLOAT_EQ(rich.width, base.width + suffix.width);
}

TEST_F(TextLayoutTest, PlainModeShowsTheTagLiterally) {
    const std::string markup = "Frog <size=70%>#5678</size>";
    // The box is wider than in the rich case because the tag's own characters now take up room and
    // must not wrap.
    auto plain = Lay(markup, {2000, 200}, false);
    ASSERT_EQ(plain.runs.size(), 1u);
    EXPECT_EQ(plain.runs[0].text, markup);
    EXPECT_EQ(plain.runs[0].pixelSize, 40);
    EXPECT_FLOAT_EQ(plain.width, static_cast<float>(font.Measure(markup, 40)));
    EXPECT_GT(plain.width, Lay(markup, {2000, 200}, true).width);
}

TEST_F(TextLayoutTest, LineFeedsStartLinesOneLineSkipApart) {
    auto r = Lay("SOUND: \nON", {1000, 500});
    ASSERT_EQ(r.lineCount, 2);
    ASSERT_EQ(r.runs.size(), 2u);
    // The space before the line feed stays in the run, while the line feed itself belongs to
    // neither run.
    EXPECT_EQ(r.runs[0].text, "SOUND: ");
    EXPECT_EQ(r.runs[1].text, "ON");
    int skip = font.Metrics(40).lineSkip;
    EXPECT_FLOAT_EQ(r.runs[0].position.y, 500.0f);
    EXPECT_FLOAT_EQ(r.runs[0].position.y - r.runs[1].position.y, static_cast<float>(skip));
    EXPECT_FLOAT_EQ(r.height, 2.0f * skip);
    // Empty lines count too, "\r\n" is one line feed.
    EXPECT_EQ(Lay("a\n\nb", {1000, 500}).lineCount, 3);
    EXPECT_EQ(Lay("a\r\nb", {1000, 500}).lineCount, 2);
    // Empty text has no lines at all, not one empty line.
    EXPECT_EQ(Lay("", {1000, 500}).lineCount, 0);
}

TEST_F(TextLayoutTest, WrapBreaksAtSpacesAndInsideOverlongWords) {
    // The box is exactly as wide as two words, so a line that just fills the width must still fit.
    // The space at the break is dropped from both lines.
    float wordWidth = static_cast<float>(font.Measure("frog frog", 40));
    auto r = Lay("frog frog frog", {wordWidth, 500});
    ASSERT_EQ(r.lineCount, 2);
    EXPECT_EQ(r.runs[0].text, "frog frog");
    EXPECT_EQ(r.runs[1].text, "frog");
    EXPECT_LE(r.width, wordWidth);

    // A word without spaces is cut between characters: nine letters in the width of three give
    // three lines.
    float narrow = static_cast<float>(font.Measure("abc", 40));
    auto broken = Lay("abcdefghi", {narrow, 500});
    EXPECT_EQ(broken.lineCount, 3);
    for (const auto& run : broken.runs) EXPECT_LE(run.width, narrow);

    // Overflow ignores the box width when breaking, and the result reports the real width even
    // though it is larger than the box.
    auto overflow = Lay("frog frog frog", {wordWidth, 500}, true, HorizontalWrapMode::Overflow);
    EXPECT_EQ(overflow.lineCount, 1);
    EXPECT_GT(overflow.width, wordWidth);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheBox) {
    const Vec2 box{400, 300};
    float w = static_cast<float>(font.Measure("ON", 40));
    float h = static_cast<float>(font.Metrics(40).lineSkip);
    for (int a = 0; a < 9; ++a) {
        auto r = Lay("ON", box, true, HorizontalWrapMode::Wrap, static_cast<TextAnchor>(a));
        ASSERT_EQ(r.runs.size(), 1u);
        // The anchor values run row by row from the upper left, so 5 means column 2 and row 1:
        // right aligned, halfway up. Reordering the enum would break this mapping.
        int column = a % 3, row = a / 3;
        // Centred positions are rounded to whole pixels; the edge positions are used as they come.
        float x = column == 0 ? 0.0f : column == 1 ? std::round((box.x - w) / 2) : box.x - w;
        // This is the y of the block's top edge. A block at the bottom has its top at h, one line
        // above zero, and a centred one at (300 + h) / 2.
        float top = row == 0 ? box.y : row == 1 ? std::round((box.y + h) / 2) : h;
        EXPECT_FLOAT_EQ(r.runs[0].position.x, x) << a;
        EXPECT_FLOAT_EQ(r.runs[0].position.y, top) << a;
    }
}

TEST_F(TextLayoutTest, ShapingKernsPairsWithinARunOnly) {
    if (FontLibrary::Default().file.find("Quicksand-Bold") == std::string::npos)
        GTEST_SKIP() << "widths below were measured with Quicksand Bold";
    // A letter measured alone has no neighbour to kern against, so this sum is the width without
    // kerning.
    int apart = 0;
    for (char c : std::string("AVATAR")) apart += font.Measure(std::string(1, c), 32);
    EXPECT_LT(font.Measure("AVATAR", 32), apart);
    // The widths the window drew these strings at before, to a pixel.
    EXPECT_NEAR(font.Measure("AVATAR Wave To", 32), 257, 1);
    EXPECT_NEAR(font.Measure("Hello World", 48), 267, 1);
    EXPECT_NEAR(font.Measure("Anonymous player", 70), 633, 1);
    auto r = Lay("AVATAR", {1000, 100});
    EXPECT_FLOAT_EQ(r.runs[0].width, static_cast<float>(font.Measure("AVATAR", 40)));
    // No kerning across runs of different sizes: each is drawn on its own.
    auto split = Lay("A<size=20>V</size>", {1000, 100});
    ASSERT_EQ(split.runs.size(), 2u);
    EXPECT_FLOAT_EQ(split.runs[1].position.x, static_cast<float>(font.Measure("A", 40)));
}

/// The columns of a bitmap that have ink, as [first, last].
std::pair<int, int> InkColumns(const TextBitmap& b) {
    // Both start out of range, so a bitmap without ink returns first > last.
    int first = b.width, last = -1;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.coverage[static_cast<size_t>(y) * b.width + x] > 0) first = std::min(first, x), last = std::max(last, x);
    return {first, last};
}

TEST_F(TextLayoutTest, DrawingPlacesGlyphsWhereMeasuringPutThem) {
    for (const char* text : {"AVATAR Wave To", "jiffy", "Frog #5678", "W"}) {
        const int size = 40;
        const int width = font.Measure(text, size);
        const FontPixelMetrics m = font.Metrics(size);
        // The layout size stays 40 while the image is drawn at scales 1, 2 and 0.5, as happens
        // when the screen is larger or smaller than the layout.
        for (int raster : {40, 80, 20}) {
            TextBitmap b = font.Rasterize(text, size, raster);
            const double k = raster / static_cast<double>(size);
            ASSERT_GT(b.width, 0) << text;
            // The laid-out box lies inside the image, scaled to the raster size.
            EXPECT_GE(b.originX, 0);
            EXPECT_GE(b.originY, 0);
            // The origin is where the box starts inside the image, so only the part after it has
            // to hold the scaled box; ink may hang out before it.
            EXPECT_GE(b.width - b.originX, std::lround(width * k)) << text << " at " << raster;
            EXPECT_GE(b.height - b.originY, std::lround(m.height * k)) << text << " at " << raster;
            // Ink starts and ends within a side bearing of the box (a few pixels at any size).
            auto [first, last] = InkColumns(b);
            // The allowance grows with the raster size: 6 px at 40, 12 at 80 and 3 at 20.
            const double slack = 0.15 * raster;
            EXPECT_NEAR(first - b.originX, 0.0, slack) << text << " at " << raster;
            // The last column is inclusive, so one is added to get the right edge.
            EXPECT_NEAR(last + 1 - b.originX, width * k, slack) << text << " at " << raster;
        }
        // At twice the size the ink is twice as wide: the glyphs keep the measured places.
        auto [first1, last1] = InkColumns(font.Rasterize(text, size, size));
        auto [first2, last2] = InkColumns(font.Rasterize(text, size, 2 * size));
        EXPECT_NEAR(last2 - first2, 2.0 * (last1 - first1), 3.0) << text;
    }
    EXPECT_EQ(font.Rasterize("", 40, 40).width, 0);
    EXPECT_EQ(Font::StandIn()->Rasterize("frog", 40, 40).width, 0);
    EXPECT_EQ(Font::StandIn()->Measure("frog", 40), 80);
}

TEST(FontTest, FilesThatAreNoFontsAreRefused) {
    const TempFolder dir("font-test");
    std::string error;
    {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the font is opened.
        std::ofstream(dir / "junk.ttf", std::ios::binary) << std::string(64, '\xAB');
    }
    EXPECT_EQ(Font::Open(dir / "junk.ttf", &error), nullptr);
    EXPECT_FALSE(error.empty());
    // A real font cut short loses its tables.
    {
        // Forty bytes keep a genuine start of the file but not the tables that it points to.
        std::ifstream in(FontLibrary::Default().file, std::ios::binary);
        std::string head(40, '\0');
        in.read(head.data(), 40);
        std::ofstream(dir / "short.ttf", std::ios::binary) << head;
    }
    // Cleared so that the next check can only pass on a message from the second attempt.
    error.clear();
    EXPECT_EQ(Font::Open(dir / "short.ttf", &error), nullptr);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(Font::Open(dir / "missing.ttf", &error), nullptr);
    EXPECT_NE(Font::Open(FontLibrary::Default().file), nullptr);
}

TEST(FontTest, MissingGlyphsUseTheMissingGlyphBox) {
    const Font& font = *FontLibrary::Default().font;
    EXPECT_FALSE(font.HasGlyph(0x10FFFD)); // private use plane: not in the font
    EXPECT_TRUE(font.HasGlyph(U'A'));
    // Two different absent characters get the same width, and it is above zero, so unknown text
    // still takes up room.
    EXPECT_EQ(font.Measure("\U0010FFFD", 40), font.Measure("\U0010FFFE", 40));
    EXPECT_GT(font.Measure("\U0010FFFD", 40), 0);
}

TEST(FontLibraryTest, UnreadableFontFallsBackToTheDefaultOnce) {
    engine::LogCapture log;
    const FontFace& bad = FontLibrary::Get("Fonts/NoSuchFont");
    // The caller gets a usable face rather than a null, and its file shows that it is the default.
    EXPECT_EQ(bad.file, FontLibrary::Default().file);
    EXPECT_EQ(log.Count("Cannot load font \"Fonts/NoSuchFont\""), 1);
    // The failed path is remembered: asking again gives no second message.
    FontLibrary::Get("Fonts/NoSuchFont");
    EXPECT_EQ(log.Count("Cannot load font"), 1);
    // A relative path that climbs out, an absolute file that is no font, and a path that starts in
    // the font folder but leaves it through "..".
    for (const char* path : {"../etc/passwd", "/etc/passwd", "/usr/share/fonts/../../etc/x.ttf"}) {
        log.Clear();
        EXPECT_EQ(FontLibrary::Get(path).file, FontLibrary::Default().file) << path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not a font asset path or font file")) << path;
    }
    // An absolute font file works.
    const char* dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Needs this font installed at that path, since the face must report the file it was asked
    // for.
    EXPECT_EQ(FontLibrary::Get(dejavu).file, dejavu);
}

TEST(Utf8Test, DecodesAndRefusesMalformedBytes) {
    // One, two, three and four byte characters: ten bytes, but a length of 4.
    std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB8"; // a é € 🐸
    EXPECT_EQ(Utf8::Length(s), 4u);
    // Counts are in characters, so a prefix of 2 takes three bytes and is never cut inside a
    // character.
    EXPECT_EQ(Utf8::Prefix(s, 2), "a\xC3\xA9");
    EXPECT_EQ(Utf8::DropLast(s), "a\xC3\xA9\xE2\x82\xAC");
    size_t i = 0;
    EXPECT_EQ(Utf8::Decode("\xC0\xAF", i), 0xFFFDu); // overlong '/'
    // A bad byte advances the index by one, so a decoding loop cannot get stuck on it.
    EXPECT_EQ(i, 1u);
    // Each byte of the cut-off sequence at the end gets its own replacement character.
    EXPECT_EQ(Utf8::Sanitize("x\xFFy\xE2\x82"), "x\xEF\xBF\xBDy\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
