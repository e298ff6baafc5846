#include "engine/render/RenderAssets.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/AssetPath.hpp"

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

namespace engine {

namespace {

struct Cache {
    // Keyed by the resolved file, so a change of the assets folder is a different entry.
    std::map<std::string, std::shared_ptr<const SpriteSheet>> sheets; // null: failed
    std::map<std::string, std::weak_ptr<Material>> materials;
    std::map<std::string, bool> failedMaterials;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

namespace {
std::shared_ptr<const SpriteSheet> LoadSheet(std::string_view path, bool quietWhenMissing) {
    if (!AssetPath::IsValid(path)) {
        Log::Error("Sprite sheet path '{0}' is not a valid asset path.", std::string(path));
        return nullptr;
    }
    std::filesystem::path file = AssetPath::Resolve(path, ".sheet.json");
    Cache& cache = TheCache();
    std::string key = file.string();
    if (auto it = cache.sheets.find(key); it != cache.sheets.end()) return it->second;

    std::shared_ptr<const SpriteSheet> sheet;
    if (auto text = ReadFile(file)) {
        std::string error;
        sheet = SpriteSheet::Parse(*text, std::string(path), error);
        if (!sheet) Log::Error("Sprite sheet '{0}' is malformed: {1}", std::string(path), error);
    } else if (!quietWhenMissing) {
        Log::Error("Sprite sheet '{0}' not found ({1}).", std::string(path), key);
    }
    cache.sheets[key] = sheet;
    return sheet;
}
} // namespace

std::shared_ptr<const SpriteSheet> RenderAssets::LoadSpriteSheet(std::string_view path) {
    return LoadSheet(path, false);
}

std::shared_ptr<const SpriteSheet> RenderAssets::TryLoadSpriteSheet(std::string_view path) {
    return LoadSheet(path, true);
}

std::shared_ptr<const Sprite> RenderAssets::LoadSprite(std::string_view sheetPath, std::string_view name) {
    auto sheet = LoadSpriteSheet(sheetPath);
    return sheet ? sheet->Find(name) : nullptr;
}

std::shared_ptr<Material> RenderAssets::LoadMaterial(std::string_view path) {
    if (!AssetPath::IsValid(path)) {
        Log::Error("Material path '{0}' is not a valid asset path.", std::string(path));
        return nullptr;
    }
    std::filesystem::path file = AssetPath::Resolve(path, ".material.json");
    Cache& cache = TheCache();
    std::string key = file.string();
    if (auto it = cache.materials.find(key); it != cache.materials.end())
        if (auto live = it->second.lock()) return live;
    if (cache.failedMaterials.count(key)) return nullptr;

    // The material's name is the last part of its path, as assets are named.
    std::string name(path.substr(path.rfind('/') == std::string_view::npos ? 0 : path.rfind('/') + 1));
    std::shared_ptr<Material> material;
    if (auto text = ReadFile(file)) {
        std::string error;
        material = Material::Parse(*text, name, error);
        if (!material) Log::Error("Material '{0}' is malformed: {1}", std::string(path), error);
    } else {
        Log::Error("Material '{0}' not found ({1}).", std::string(path), key);
    }
    if (material)
        cache.materials[key] = material;
    else
        cache.failedMaterials[key] = true;
    return material;
}

void RenderAssets::ClearCache() {
    Cache& cache = TheCache();
    cache.sheets.clear();
    cache.materials.clear();
    cache.failedMaterials.clear();
}

} // namespace engine
