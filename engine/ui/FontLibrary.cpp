#include "engine/ui/FontLibrary.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/AssetPath.hpp"
#include "engine/util/Paths.hpp"

#include <filesystem>
#include <map>
#include <optional>

namespace engine {

namespace {

constexpr const char* kDefaultFiles[] = {
    "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};

struct Cache {
    std::optional<FontFace> defaultFace;
    // The transparent comparator lets Get search by string_view without building a string, and map
    // entries stay put as others are added.
    std::map<std::string, FontFace, std::less<>> faces;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

bool HasFontExtension(const std::filesystem::path& p) {
    auto ext = p.extension().string();
    return ext == ".ttf" || ext == ".otf" || ext == ".TTF" || ext == ".OTF";
}

// The file a font path names, or nothing when the path is not acceptable.
std::optional<std::filesystem::path> Resolve(std::string_view fontPath) {
    std::filesystem::path p{std::string(fontPath)};
    if (p.is_absolute()) {
        // An absolute path is refused if any segment is "..", or if it lacks a font extension.
        for (const auto& part : p)
            if (part == "..") return std::nullopt;
        if (!HasFontExtension(p)) return std::nullopt;
        return p;
    }
    if (!AssetPath::IsValid(fontPath)) return std::nullopt;
    if (HasFontExtension(p)) return Paths::AssetsDir() / p;
    return AssetPath::Resolve(fontPath, ".ttf");
}

} // namespace

const FontFace& FontLibrary::Default() {
    Cache& cache = TheCache();
    if (!cache.defaultFace) {
        for (const char* file : kDefaultFiles) {
            // No error is asked for here: a missing file just moves on to the next.
            if (auto font = Font::Open(file)) {
                cache.defaultFace = FontFace{font, file};
                break;
            }
        }
        if (!cache.defaultFace) {
            Log::Warning("No font file could be read (install fonts-quicksand or fonts-dejavu-core); text is laid "
                         "out with stand-in metrics.");
            cache.defaultFace = FontFace{Font::StandIn(), ""};
        }
    }
    return *cache.defaultFace;
}

const FontFace& FontLibrary::Get(std::string_view fontPath) {
    if (fontPath.empty()) return Default();
    Cache& cache = TheCache();
    if (auto it = cache.faces.find(fontPath); it != cache.faces.end()) return it->second;

    FontFace face;
    auto file = Resolve(fontPath);
    // Stands when Resolve refuses the path; otherwise Open replaces it with its own reason.
    std::string error = "not a font asset path or font file";
    if (file) {
        if (auto font = Font::Open(*file, &error)) face = FontFace{font, file->string()};
    }
    if (!face.font) {
        Log::Error("Cannot load font \"{0}\" ({1}); using the default font.", std::string(fontPath), error);
        face = Default();
    }
    // A failed name is stored too, with a copy of the default face, so later calls neither reopen
    // the file nor log again.
    return cache.faces.emplace(std::string(fontPath), std::move(face)).first->second;
}

// Ends the references handed out by Get and Default; a font whose shared_ptr is held elsewhere
// lives on.
void FontLibrary::ClearCache() {
    Cache& cache = TheCache();
    cache.defaultFace.reset();
    cache.faces.clear();
}

} // namespace engine
