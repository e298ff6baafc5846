#pragma once
// Loading sprite sheets and materials by asset path, with a cache. An explicit
// engine singleton (main thread only).
//
// Sheets are immutable and cached for the process, keyed by their file, so a
// sheet looked up every physics step is parsed once and its sprites stay the
// same objects. A path that fails (invalid, missing, malformed) logs one error
// and is remembered as failed, so repeated lookups of a bad name do not flood
// the log. Materials are mutable shared assets: the cache hands out the same
// instance while anyone holds it, and re-reads the file once nobody does (a
// fresh engine in a test starts from the file's values).
// The content registry's asset types "SpriteSheet" (.sheet.json) and
// "Material" (.material.json) load through this cache too.

#include "engine/render/Material.hpp"
#include "engine/render/SpriteSheet.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class RenderAssets {
public:
    /// The sheet at `path` (assets/<path>.sheet.json); null if it cannot be loaded.
    static std::shared_ptr<const SpriteSheet> LoadSpriteSheet(std::string_view path);
    /// As LoadSpriteSheet, but a missing sheet file is no error (a plain texture
    /// has none): null without a log line.
    static std::shared_ptr<const SpriteSheet> TryLoadSpriteSheet(std::string_view path);
    /// The sprite named `name` in the sheet at `sheetPath`; null when either is missing.
    static std::shared_ptr<const Sprite> LoadSprite(std::string_view sheetPath, std::string_view name);
    /// The shared material at `path` (assets/<path>.material.json); null if it cannot be loaded.
    static std::shared_ptr<Material> LoadMaterial(std::string_view path);

    /// The sheet or material of an already located file (the content asset
    /// loaders use these, so both ways of loading give the same objects). Null
    /// with `error` set when the file cannot be used; nothing is logged.
    static std::shared_ptr<const SpriteSheet> LoadSpriteSheetFile(std::string_view path,
                                                                  const std::filesystem::path& file,
                                                                  std::string& error);
    static std::shared_ptr<Material> LoadMaterialFile(std::string_view path, const std::filesystem::path& file,
                                                      std::string& error);

    /// Forgets every cached sheet, failure and material.
    static void ClearCache();
};

} // namespace engine
