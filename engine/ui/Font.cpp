#include "engine/ui/Font.hpp"

#include "engine/ui/Utf8.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace engine {

namespace {

// The stand-in's shape, in thousandths of the em.
constexpr int kStandInUnitsPerEm = 1000;
constexpr int kStandInAscender = 800;
constexpr int kStandInDescender = -200;
// Measured runs kept per font before the memo starts over (texts that change
// every frame, such as counters, would otherwise pile up).
constexpr size_t kMeasureMemo = 4096;
constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;

// Rounds towards positive infinity, for negative values too: at 16 pixels and 1000 units, 800
// gives 12.8 and so 13, while -200 gives -3.2 and so -3.
int CeilScaled(long units, int pixelSize, int unitsPerEm) {
    return static_cast<int>(std::ceil(static_cast<double>(units) * pixelSize / unitsPerEm));
}

FontPixelMetrics Scaled(long ascender, long descender, long lineHeight, int unitsPerEm, int pixelSize) {
    FontPixelMetrics m;
    m.ascent = CeilScaled(ascender, pixelSize, unitsPerEm);
    m.descent = CeilScaled(descender, pixelSize, unitsPerEm);
    // Scaled from the unrounded sum, so it can exceed ascent - descent by a pixel: 12.8 up and 3.5
    // down give 17, not 13 + 3.
    m.height = CeilScaled(ascender - descender, pixelSize, unitsPerEm);
    // The larger value keeps lines from overlapping when a font states a line height below its own
    // glyph extent.
    m.lineSkip = CeilScaled(std::max(lineHeight, ascender - descender), pixelSize, unitsPerEm);
    return m;
}

// The FreeType library, shared by every font and released after the last one.
struct Library {
    FT_Library handle = nullptr;
    Library() {
        // A null handle tells the destructor to release nothing and Open to report failure.
        if (FT_Init_FreeType(&handle) != 0) handle = nullptr;
    }
    ~Library() {
        if (handle) FT_Done_FreeType(handle);
    }
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
};

std::shared_ptr<Library> SharedLibrary() {
    // Weak, so only the fonts keep the library alive; the next Open after the last font is gone
    // starts a new one.
    static std::weak_ptr<Library> shared;
    auto library = shared.lock();
    if (!library) {
        library = std::make_shared<Library>();
        shared = library;
    }
    return library;
}

struct ShapedGlyph {
    unsigned glyph;
    hb_position_t x; // pen position plus offset, 26.6 pixels
    hb_position_t y; // offset, 26.6 pixels, y up
};

} // namespace

struct Font::Impl {
    // Members are destroyed after the body of ~Impl, so the library outlives the face that was
    // made from it.
    std::shared_ptr<Library> library;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;
    hb_buffer_t* buffer = nullptr;
    int size = 0; // the pixel size the face is set to
    std::unordered_map<std::string, int> measured;

    // Once the shaper exists it holds the face's only reference, so releasing both would free the
    // face twice. The direct release serves an Open that failed before the shaper was made.
    ~Impl() {
        if (buffer) hb_buffer_destroy(buffer);
        if (shaper) hb_font_destroy(shaper); // releases the face too
        else if (face) FT_Done_Face(face);
    }

    // The size is recorded only on success, so after a failure the next call tries again. HarfBuzz
    // keeps its own scale and must be told when the face changes, or it would shape at the old
    // size.
    bool SetSize(int pixelSize) {
        if (size == pixelSize) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) != 0) return false;
        hb_ft_font_changed(shaper);
        size = pixelSize;
        return true;
    }

    /// Shapes one run; returns its advance in 26.6 pixels.
    hb_position_t Shape(std::string_view utf8, int pixelSize, std::vector<ShapedGlyph>* glyphs) {
        if (!SetSize(pixelSize)) return 0;
        // The buffer is reused; clearing also drops the last run's direction and script, which are
        // guessed afresh from the new text below.
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0, static_cast<int>(utf8.size()));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(shaper, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        hb_position_t pen = 0;
        for (unsigned i = 0; i < count; ++i) {
            // After shaping, codepoint holds a glyph index, no longer a character. The offset
            // shifts this glyph alone, while the advance moves the pen: advances of 640 and 576
            // put the second glyph at 640 and return 1216, which is 19 pixels.
            if (glyphs) glyphs->push_back({info[i].codepoint, pen + pos[i].x_offset, pos[i].y_offset});
            pen += pos[i].x_advance;
        }
        return pen;
    }
};

Font::Font(std::unique_ptr<Impl> impl, std::string file) : impl_(std::move(impl)), file_(std::move(file)) {}
Font::~Font() = default;

// Everything acquired goes into impl at once, so each early return frees it through ~Impl.
std::shared_ptr<const Font> Font::Open(const std::filesystem::path& file, std::string* error) {
    auto fail = [&](const std::string& why) -> std::shared_ptr<const Font> {
        if (error) *error = why;
        return nullptr;
    };
    auto impl = std::make_unique<Impl>();
    impl->library = SharedLibrary();
    if (!impl->library->handle) return fail("the font engine could not start");
    if (FT_New_Face(impl->library->handle, file.c_str(), 0, &impl->face) != 0) {
        impl->face = nullptr;
        return fail("not a readable font file");
    }
    // Metrics and scaling divide by units_per_EM, so it must not be zero.
    if (!FT_IS_SCALABLE(impl->face) || impl->face->units_per_EM == 0) return fail("not a scalable font");
    impl->shaper = hb_ft_font_create_referenced(impl->face);
    FT_Done_Face(impl->face); // the shaper holds the face now
    // The same flags load the glyphs in Rasterize, so advances and drawn shapes are hinted alike.
    hb_ft_font_set_load_flags(impl->shaper, kLoadFlags);
    impl->buffer = hb_buffer_create();
    if (!hb_buffer_allocation_successful(impl->buffer)) return fail("out of memory");
    return std::shared_ptr<const Font>(new Font(std::move(impl), file.string()));
}

std::shared_ptr<const Font> Font::StandIn() { return std::shared_ptr<const Font>(new Font(nullptr, "")); }

// FreeType returns index 0 for a character the font lacks.
bool Font::HasGlyph(char32_t codePoint) const {
    return impl_ && FT_Get_Char_Index(impl_->face, static_cast<FT_ULong>(codePoint)) != 0;
}

FontPixelMetrics Font::Metrics(int pixelSize) const {
    if (!impl_)
        return Scaled(kStandInAscender, kStandInDescender, kStandInAscender - kStandInDescender, kStandInUnitsPerEm,
                      pixelSize);
    const FT_Face face = impl_->face;
    return Scaled(face->ascender, face->descender, face->height, face->units_per_EM, pixelSize);
}

int Font::Measure(std::string_view utf8, int pixelSize) const {
    if (utf8.empty() || pixelSize <= 0) return 0;
    // Half the size is rounded per character: at 15 pixels each takes 8, so a length of 3 measures
    // 24.
    if (!impl_) return static_cast<int>(Utf8::Length(utf8)) * static_cast<int>(std::lround(pixelSize * 0.5));
    std::string key = std::to_string(pixelSize);
    // The separator keeps size 1 with text "2a" apart from size 12 with text "a".
    key += '\n';
    key += utf8;
    if (auto it = impl_->measured.find(key); it != impl_->measured.end()) return it->second;
    const int width = static_cast<int>(std::lround(impl_->Shape(utf8, pixelSize, nullptr) / 64.0));
    if (impl_->measured.size() >= kMeasureMemo) impl_->measured.clear();
    impl_->measured.emplace(std::move(key), width);
    return width;
}

TextBitmap Font::Rasterize(std::string_view utf8, int pixelSize, int rasterSize) const {
    TextBitmap out;
    if (!impl_ || utf8.empty() || pixelSize <= 0 || rasterSize <= 0) return out;
    // Laid out at the measuring size, drawn at the showing size.
    std::vector<ShapedGlyph> glyphs;
    // Shape sets the face to pixelSize, so it has to run before the switch to rasterSize below.
    const hb_position_t advance = impl_->Shape(utf8, pixelSize, &glyphs);
    const double k = static_cast<double>(rasterSize) / pixelSize;
    const FontPixelMetrics m = Metrics(pixelSize);
    // The advance is rounded before scaling, as Measure rounds it: 19.4 pixels at k = 2 gives 38,
    // where scaling first would give 39.
    const int boxWidth = std::max(1, static_cast<int>(std::lround(std::lround(advance / 64.0) * k)));
    const int boxHeight = std::max(1, static_cast<int>(std::lround(m.height * k)));
    const int baseline = static_cast<int>(std::lround(m.ascent * k));
    if (!impl_->SetSize(rasterSize)) return out;

    struct Ink {
        int left, top, width, height;
        std::vector<uint8_t> rows;
    };
    std::vector<Ink> inks;
    // Starting from the run's box keeps it inside the bitmap even without ink, and keeps both
    // origins at 0 or more.
    int minX = 0, minY = 0, maxX = boxWidth, maxY = boxHeight;
    // FreeType reuses this one slot for each load, so the pixels are copied into an Ink before the
    // next glyph.
    FT_GlyphSlot slot = impl_->face->glyph;
    for (const ShapedGlyph& g : glyphs) {
        if (FT_Load_Glyph(impl_->face, g.glyph, kLoadFlags) != 0) continue;
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) continue;
        const FT_Bitmap& b = slot->bitmap;
        // A space has no bitmap; its advance is already in the later glyphs' positions.
        if (b.width == 0 || b.rows == 0 || b.pixel_mode != FT_PIXEL_MODE_GRAY) continue;
        Ink ink;
        ink.left = static_cast<int>(std::lround(g.x / 64.0 * k)) + slot->bitmap_left;
        // Glyph offsets and bitmap_top count upwards but rows count downwards, hence the
        // subtractions: baseline 32 with bitmap_top 20 puts the top row at 12.
        ink.top = baseline - static_cast<int>(std::lround(g.y / 64.0 * k)) - slot->bitmap_top;
        ink.width = static_cast<int>(b.width);
        ink.height = static_cast<int>(b.rows);
        ink.rows.resize(static_cast<size_t>(ink.width) * ink.height);
        for (int row = 0; row < ink.height; ++row) {
            // Rows are pitch bytes apart, which may be more than the width.
            const uint8_t* src = b.buffer + static_cast<ptrdiff_t>(row) * b.pitch;
            std::copy(src, src + ink.width, ink.rows.begin() + static_cast<ptrdiff_t>(row) * ink.width);
        }
        minX = std::min(minX, ink.left);
        minY = std::min(minY, ink.top);
        maxX = std::max(maxX, ink.left + ink.width);
        maxY = std::max(maxY, ink.top + ink.height);
        inks.push_back(std::move(ink));
    }

    // Ink starting at -2 beside a box 38 wide gives a width of 40 and originX 2.
    out.width = maxX - minX;
    out.height = maxY - minY;
    out.originX = -minX;
    out.originY = -minY;
    out.coverage.assign(static_cast<size_t>(out.width) * out.height, 0);
    for (const Ink& ink : inks)
        for (int row = 0; row < ink.height; ++row) {
            uint8_t* dst = &out.coverage[static_cast<size_t>(ink.top - minY + row) * out.width + (ink.left - minX)];
            const uint8_t* src = &ink.rows[static_cast<size_t>(row) * ink.width];
            // The maximum keeps overlapping glyphs from erasing each other or passing 255.
            for (int x = 0; x < ink.width; ++x) dst[x] = std::max(dst[x], src[x]);
        }
    return out;
}

} // namespace engine
