/*
 * Turns asset paths, or files already located, into sprite sheets and materials through one cache
 * for the whole process. The path-based loaders check and resolve the path, then call the
 * file-based ones, which look in the cache, read and parse. The content registry's loaders enter
 * at the file-based level, so both routes share objects. Failures are cached too: the file-based
 * functions only report through `error`, while the path-based ones log, deciding by a cache check
 * made before the load. Nothing here takes a lock, so calls must stay on one thread.
 */
#include "engine/render/RenderAssets.hpp"

#include "engine/content/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/AssetPath.hpp"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace engine {

namespace {

struct Cache {
    // Keyed by the file's canonical path, so every way of naming it is one entry.
    std::map<std::string, std::shared_ptr<const SpriteSheet>> sheets; // null: failed
    // Weak, so the cache does not keep a material alive. An expired entry stays in the map until
    // the next load overwrites it or the cache is cleared.
    std::map<std::string, std::weak_ptr<Material>> materials;
    // Kept apart from `materials`, where an expired pointer means "read the file again" and not
    // "failed".
    std::map<std::string, std::string> failedMaterials; // the reason
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::string Key(const std::filesystem::path& file) {
    std::error_code ec;
    // The weak form also accepts a file that does not exist, so missing files get a stable key and
    // can be remembered as failed. If it fails, the path is used as given.
    std::filesystem::path canonical = std::filesystem::weakly_canonical(file, ec);
    return (ec ? file : canonical).string();
}

// An empty file gives an empty string, not nullopt, so it goes on to the parser instead of
// counting as missing.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "UI/Buttons/red" gives "red"; a path without a slash comes back whole.
std::string LastPart(std::string_view path) {
    size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

enum class Missing { Error, Quiet };

std::shared_ptr<const SpriteSheet> SheetFromFile(std::string_view path, const std::filesystem::path& file,
                                                 std::string& error, bool& missing) {
    Cache& cache = TheCache();
    std::string key = Key(file);
    missing = false;
    // A null entry is a remembered failure. The first reason is not kept for sheets, so repeats
    // get this general text, and `missing` stays false even if the file was absent the first time.
    if (auto it = cache.sheets.find(key); it != cache.sheets.end()) {
        if (!it->second) error = "sprite sheet '" + std::string(path) + "' could not be loaded";
        return it->second;
    }
    std::shared_ptr<const SpriteSheet> sheet;
    if (auto text = ReadFile(file)) {
        std::string reason;
        // The sheet keeps the path of its first load; another path that leads to the same file
        // gets this same object.
        sheet = SpriteSheet::Parse(*text, std::string(path), reason);
        if (!sheet) error = "Sprite sheet '" + std::string(path) + "' is malformed: " + reason;
    } else {
        missing = true;
        error = "Sprite sheet '" + std::string(path) + "' not found (" + file.string() + ").";
    }
    // Stored even when null, so a failed file is not read again before ClearCache.
    cache.sheets[key] = sheet;
    return sheet;
}

std::shared_ptr<const SpriteSheet> LoadSheet(std::string_view path, Missing whenMissing) {
    if (!AssetPath::IsValid(path)) {
        Log::Error("Sprite sheet path '{0}' is not a valid asset path.", std::string(path));
        return nullptr;
    }
    std::filesystem::path file = AssetPath::Resolve(path, ".sheet.json");
    // Must be checked before SheetFromFile, which leaves an entry for success and failure alike;
    // afterwards every failure would look old and none would be logged.
    bool cached = TheCache().sheets.count(Key(file)) > 0;
    std::string error;
    bool missing = false;
    auto sheet = SheetFromFile(path, file, error, missing);
    // A failure is logged once, when first met.
    if (!sheet && !cached && !(missing && whenMissing == Missing::Quiet)) Log::Error(error);
    return sheet;
}

} // namespace

std::shared_ptr<const SpriteSheet> RenderAssets::LoadSpriteSheet(std::string_view path) {
    return LoadSheet(path, Missing::Error);
}

std::shared_ptr<const SpriteSheet> RenderAssets::TryLoadSpriteSheet(std::string_view path) {
    return LoadSheet(path, Missing::Quiet);
}

std::shared_ptr<const Sprite> RenderAssets::LoadSprite(std::string_view sheetPath, std::string_view name) {
    auto sheet = LoadSpriteSheet(sheetPath);
    return sheet ? sheet->Find(name) : nullptr;
}

std::shared_ptr<const SpriteSheet> RenderAssets::LoadSpriteSheetFile(std::string_view path,
                                                                     const std::filesystem::path& file,
                                                                     std::string& error) {
    bool missing = false;
    return SheetFromFile(path, file, error, missing);
}

std::shared_ptr<Material> RenderAssets::LoadMaterialFile(std::string_view path, const std::filesystem::path& file,
                                                         std::string& error) {
    Cache& cache = TheCache();
    std::string key = Key(file);
    // A material still held elsewhere is returned as it is, with any changes made to it. An
    // expired one falls through and is parsed again from the file.
    if (auto it = cache.materials.find(key); it != cache.materials.end())
        if (auto live = it->second.lock()) return live;
    if (auto it = cache.failedMaterials.find(key); it != cache.failedMaterials.end()) {
        error = it->second;
        return nullptr;
    }
    std::shared_ptr<Material> material;
    if (auto text = ReadFile(file)) {
        std::string reason;
        // A material is named after the last part of its path, as assets are.
        material = Material::Parse(*text, LastPart(path), reason);
        if (!material) error = "Material '" + std::string(path) + "' is malformed: " + reason;
    } else {
        error = "Material '" + std::string(path) + "' not found (" + file.string() + ").";
    }
    // The map takes only a weak reference, so the returned pointer is the sole owner. A failure
    // lasts until ClearCache, even if the file is repaired meanwhile.
    if (material)
        cache.materials[key] = material;
    else
        cache.failedMaterials[key] = error;
    return material;
}

std::shared_ptr<Material> RenderAssets::LoadMaterial(std::string_view path) {
    if (!AssetPath::IsValid(path)) {
        Log::Error("Material path '{0}' is not a valid asset path.", std::string(path));
        return nullptr;
    }
    std::filesystem::path file = AssetPath::Resolve(path, ".material.json");
    // Asked before the load for the same reason as in LoadSheet: the load itself records the
    // failure.
    bool failedBefore = TheCache().failedMaterials.count(Key(file)) > 0;
    std::string error;
    auto material = LoadMaterialFile(path, file, error);
    if (!material && !failedBefore) Log::Error(error);
    return material;
}

// Objects already handed out live on with their holders, but the next load of the same file makes
// a new object that no longer compares equal to the old one.
void RenderAssets::ClearCache() {
    Cache& cache = TheCache();
    cache.sheets.clear();
    cache.materials.clear();
    cache.failedMaterials.clear();
}

} // namespace engine

// Content fields of these types load through the cache above.
namespace {
std::shared_ptr<engine::SpriteSheet> LoadSheetAsset(const engine::AssetSource& source, std::string& error) {
    // Sheets are never changed after loading; the content registry hands them out as const.
    return std::const_pointer_cast<engine::SpriteSheet>(
        engine::RenderAssets::LoadSpriteSheetFile(source.path, source.file, error));
}
std::shared_ptr<engine::Material> LoadMaterialAsset(const engine::AssetSource& source, std::string& error) {
    return engine::RenderAssets::LoadMaterialFile(source.path, source.file, error);
}
} // namespace

// The suffixes are the ones LoadSheet and LoadMaterial resolve with; change them together, or the
// two ways of loading would look for different files.
DAYLILY_ASSET_TYPE(engine::SpriteSheet, "SpriteSheet", &LoadSheetAsset, ".sheet.json")
DAYLILY_ASSET_TYPE(engine::Material, "Material", &LoadMaterialAsset, ".material.json")
