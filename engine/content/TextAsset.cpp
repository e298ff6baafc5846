/*
 * Loads a text file whole into an asset, unchanged, and registers that loader for two extensions.
 */
#include "engine/content/TextAsset.hpp"

#include "engine/content/Assets.hpp"

#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

namespace {

std::shared_ptr<engine::TextAsset> LoadTextAsset(const engine::AssetSource& source, std::string& error) {
    std::error_code ec;
    // The error-code form turns a missing file into a message instead of an exception.
    const auto size = std::filesystem::file_size(source.file, ec);
    if (ec) {
        error = "cannot read " + source.displayName + ": " + ec.message();
        return nullptr;
    }
    // Checked before opening, so an oversized file is refused without being read; exactly 16777216
    // bytes still passes.
    if (size > engine::TextAsset::kMaxBytes) {
        error = source.displayName + " is larger than " + std::to_string(engine::TextAsset::kMaxBytes) + " bytes";
        return nullptr;
    }
    std::ifstream in(source.file, std::ios::binary);
    if (!in) {
        error = "cannot open " + source.displayName;
        return nullptr;
    }
    auto asset = std::make_shared<engine::TextAsset>();
    asset->name = source.file.filename().string();
    // Cut at the first dot, so "run.v2.txt" gets the name "run".
    asset->name = asset->name.substr(0, asset->name.find('.'));
    asset->text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + source.displayName;
        return nullptr;
    }
    return asset;
}

} // namespace

DAYLILY_ASSET_TYPE(engine::TextAsset, "TextAsset", &LoadTextAsset, ".txt", ".json")
