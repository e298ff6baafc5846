#pragma once
// The fonts text is laid out with, loaded once per file and kept for the
// process (an explicit engine singleton; main thread only).
//
// A Text names its font by:
//   ""                       the default font: Quicksand Bold, else DejaVu Sans
//                            (Debian's fonts-quicksand and fonts-dejavu-core);
//   "Fonts/Rounded"          an asset path: assets/Fonts/Rounded.ttf (or the
//                            file named, when the path ends in .ttf or .otf);
//   "/usr/share/fonts/..."   an absolute .ttf or .otf file.
// A font that cannot be read is logged once and the default is used instead.
// With no readable font at all, a built-in stand-in (every character half an
// em wide, nothing drawn) keeps layout working and a warning is logged once.
// Layout and the window take their fonts from here, so both use one Font.

#include "engine/ui/Font.hpp"

#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct FontFace {
    std::shared_ptr<const Font> font;
    /// The file it was opened from (empty for the stand-in).
    std::string file;
};

class FontLibrary {
public:
    static const FontFace& Get(std::string_view fontPath);
    static const FontFace& Default();
    /// Forgets every loaded font (tests).
    static void ClearCache();
};

} // namespace engine
