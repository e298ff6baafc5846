#pragma once
// One font file, measured and drawn by one engine: FreeType reads and
// rasterises the glyphs, HarfBuzz shapes each run (kerning, ligatures). Text
// layout measures runs with Measure and the window draws them with Rasterize,
// which places every glyph where the measuring put it, so a laid-out run is
// exactly as wide headless as on the screen.
//
// Sizes are pixel sizes (the em in pixels). Advances are hinted, so a run's
// width is the sum of whole-pixel advances plus sub-pixel kerning, rounded.
// Main thread only; the shaping state is reused between calls.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Vertical metrics at one pixel size, in whole pixels (y up from the baseline).
struct FontPixelMetrics {
    int ascent = 0;   // above the baseline
    int descent = 0;  // below the baseline, negative or 0
    int height = 0;   // about ascent - descent: the box a line of glyphs is drawn in
    int lineSkip = 0; // baseline to baseline
};

/// A run drawn in white coverage (0..255), rows from the top. The run's box
/// (Measure by the metrics' height, both times rasterSize / pixelSize) starts
/// `originX` pixels from the left and `originY` from the top: ink that
/// overhangs the box (a leading 'j', a trailing 'f') is kept around it.
struct TextBitmap {
    int width = 0;
    int height = 0;
    int originX = 0;
    int originY = 0;
    std::vector<uint8_t> coverage;
};

class Font {
public:
    /// Opens a font file; null with the reason in `error` when it is not a usable font.
    static std::shared_ptr<const Font> Open(const std::filesystem::path& file, std::string* error = nullptr);
    /// A font with no file: every character advances half the size and nothing
    /// is drawn (the last resort when no font file can be read, so text still lays out).
    static std::shared_ptr<const Font> StandIn();

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The file (empty for the stand-in).
    const std::string& file() const { return file_; }
    bool HasGlyph(char32_t codePoint) const;

    FontPixelMetrics Metrics(int pixelSize) const;
    /// Width in whole pixels of one line of UTF-8 text drawn as one run (line
    /// feeds are not special here).
    int Measure(std::string_view utf8, int pixelSize) const;
    /// The run laid out at `pixelSize` and drawn at `rasterSize` (the size it
    /// shows on the screen); empty for the stand-in or an empty text.
    TextBitmap Rasterize(std::string_view utf8, int pixelSize, int rasterSize) const;

private:
    struct Impl;
    explicit Font(std::unique_ptr<Impl> impl, std::string file);

    std::unique_ptr<Impl> impl_;
    std::string file_;
};

} // namespace engine
