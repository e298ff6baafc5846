#include "engine/core/Log.hpp"
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/TextLayout.hpp"
#include "engine/ui/TrueTypeFont.hpp"
#include "engine/ui/Utf8.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

class TextLayoutTest : public ::testing::Test {
protected:
    const TrueTypeFont& font = *FontLibrary::Default().metrics;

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
    EXPECT_GT(font.Advance(U'W', 40), font.Advance(U'i', 40));
    FontPixelMetrics m = font.Metrics(40);
    EXPECT_GT(m.ascent, 0);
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
    EXPECT_EQ(suffix.pixelSize, 28);
    EXPECT_LT(suffix.height, base.height);
    EXPECT_FLOAT_EQ(suffix.width, static_cast<float>(font.Measure("#5678", 28)));
    EXPECT_LT(suffix.width, static_cast<float>(font.Measure("#5678", 40)));
    // Same line, one baseline: the smaller run follows the first and its box top is lower.
    EXPECT_EQ(suffix.line, 0);
    EXPECT_FLOAT_EQ(suffix.position.x, base.position.x + base.width);
    float baseBaseline = base.position.y - static_cast<float>(font.Metrics(40).ascent);
    float suffixBaseline = suffix.position.y - static_cast<float>(font.Metrics(28).ascent);
    EXPECT_FLOAT_EQ(baseBaseline, suffixBaseline);
    EXPECT_LT(suffix.position.y, base.position.y);
    EXPECT_FLOAT_EQ(rich.width, base.width + suffix.width);
}

TEST_F(TextLayoutTest, PlainModeShowsTheTagLiterally) {
    const std::string markup = "Frog <size=70%>#5678</size>";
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
    EXPECT_EQ(r.runs[0].text, "SOUND: ");
    EXPECT_EQ(r.runs[1].text, "ON");
    int skip = font.Metrics(40).lineSkip;
    EXPECT_FLOAT_EQ(r.runs[0].position.y, 500.0f);
    EXPECT_FLOAT_EQ(r.runs[0].position.y - r.runs[1].position.y, static_cast<float>(skip));
    EXPECT_FLOAT_EQ(r.height, 2.0f * skip);
    // Empty lines count too, "\r\n" is one line feed.
    EXPECT_EQ(Lay("a\n\nb", {1000, 500}).lineCount, 3);
    EXPECT_EQ(Lay("a\r\nb", {1000, 500}).lineCount, 2);
    EXPECT_EQ(Lay("", {1000, 500}).lineCount, 0);
}

TEST_F(TextLayoutTest, WrapBreaksAtSpacesAndInsideOverlongWords) {
    float wordWidth = static_cast<float>(font.Measure("frog frog", 40));
    auto r = Lay("frog frog frog", {wordWidth, 500});
    ASSERT_EQ(r.lineCount, 2);
    EXPECT_EQ(r.runs[0].text, "frog frog");
    EXPECT_EQ(r.runs[1].text, "frog");
    EXPECT_LE(r.width, wordWidth);

    float narrow = static_cast<float>(font.Measure("abc", 40));
    auto broken = Lay("abcdefghi", {narrow, 500});
    EXPECT_EQ(broken.lineCount, 3);
    for (const auto& run : broken.runs) EXPECT_LE(run.width, narrow);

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
        int column = a % 3, row = a / 3;
        float x = column == 0 ? 0.0f : column == 1 ? std::round((box.x - w) / 2) : box.x - w;
        float top = row == 0 ? box.y : row == 1 ? std::round((box.y + h) / 2) : h;
        EXPECT_FLOAT_EQ(r.runs[0].position.x, x) << a;
        EXPECT_FLOAT_EQ(r.runs[0].position.y, top) << a;
    }
}

TEST_F(TextLayoutTest, KerningTightensPairsLikeTheWindowsRasteriser) {
    if (FontLibrary::Default().file.find("Quicksand-Bold") == std::string::npos)
        GTEST_SKIP() << "widths below were measured with Quicksand Bold";
    EXPECT_LT(font.KerningUnits(U'A', U'V'), 0);
    int plain = 0;
    for (char c : std::string("AVATAR")) plain += font.Advance(static_cast<char32_t>(c), 32);
    EXPECT_LT(font.Measure("AVATAR", 32), plain);
    // Widths the window's SDL_ttf (with shaping) gives for the same strings, to a pixel.
    EXPECT_NEAR(font.Measure("AVATAR Wave To", 32), 257, 1);
    EXPECT_NEAR(font.Measure("Hello World", 48), 267, 1);
    EXPECT_NEAR(font.Measure("Anonymous player", 70), 633, 1);
    auto r = Lay("AVATAR", {1000, 100});
    EXPECT_FLOAT_EQ(r.runs[0].width, static_cast<float>(font.Measure("AVATAR", 40)));
    // No kerning across runs of different sizes: each is drawn on its own.
    auto split = Lay("A<size=20>V</size>", {1000, 100});
    ASSERT_EQ(split.runs.size(), 2u);
    EXPECT_FLOAT_EQ(split.runs[1].position.x, static_cast<float>(font.Advance(U'A', 40)));
}

TEST(TrueTypeFontTest, DamagedFilesAreRefused) {
    std::string error;
    std::vector<uint8_t> junk(64, 0xAB);
    EXPECT_EQ(TrueTypeFont::Parse(junk, &error), nullptr);
    EXPECT_FALSE(error.empty());
    // A real font cut short loses its tables.
    auto full = TrueTypeFont::LoadFile(FontLibrary::Default().file);
    ASSERT_TRUE(full);
    std::vector<uint8_t> head{0x00, 0x01, 0x00, 0x00, 0x00, 0x40}; // claims 64 tables
    head.resize(40, 0);
    EXPECT_EQ(TrueTypeFont::Parse(head, &error), nullptr);
}

TEST(TrueTypeFontTest, MissingGlyphsUseTheMissingGlyphBox) {
    const TrueTypeFont& font = *FontLibrary::Default().metrics;
    EXPECT_EQ(font.GlyphIndex(0x10FFFD), 0); // private use plane: not in the font
    EXPECT_EQ(font.AdvanceUnits(0x10FFFD), font.AdvanceUnits(0x10FFFE));
}

TEST(FontLibraryTest, UnreadableFontFallsBackToTheDefaultOnce) {
    engine::LogCapture log;
    const FontFace& bad = FontLibrary::Get("Fonts/NoSuchFont");
    EXPECT_EQ(bad.file, FontLibrary::Default().file);
    EXPECT_EQ(log.Count("Cannot load font \"Fonts/NoSuchFont\""), 1);
    FontLibrary::Get("Fonts/NoSuchFont");
    EXPECT_EQ(log.Count("Cannot load font"), 1);
    for (const char* path : {"../etc/passwd", "/etc/passwd", "/usr/share/fonts/../../etc/x.ttf"}) {
        log.Clear();
        EXPECT_EQ(FontLibrary::Get(path).file, FontLibrary::Default().file) << path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not a font asset path or font file")) << path;
    }
    // An absolute font file works.
    const char* dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    EXPECT_EQ(FontLibrary::Get(dejavu).file, dejavu);
}

TEST(Utf8Test, DecodesAndRefusesMalformedBytes) {
    std::string s = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x90\xB8"; // a é € 🐸
    EXPECT_EQ(Utf8::Length(s), 4u);
    EXPECT_EQ(Utf8::Prefix(s, 2), "a\xC3\xA9");
    EXPECT_EQ(Utf8::DropLast(s), "a\xC3\xA9\xE2\x82\xAC");
    size_t i = 0;
    EXPECT_EQ(Utf8::Decode("\xC0\xAF", i), 0xFFFDu); // overlong '/'
    EXPECT_EQ(i, 1u);
    EXPECT_EQ(Utf8::Sanitize("x\xFFy\xE2\x82"), "x\xEF\xBF\xBDy\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
