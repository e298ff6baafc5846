#pragma once
// Asset paths: relative to the assets folder, without extension, '/' between
// folders ("Sprites/frog_green"). Names from outside (other players' records,
// content files) reach the file system only through here, so a path is checked
// against a strict pattern first: letters, digits, '_', '-', ' ' and '.' in
// each part, no empty, "." or ".." part, no leading '/', at most 200 characters.

#include <filesystem>
#include <string_view>

namespace engine {

class AssetPath {
public:
    static bool IsValid(std::string_view path);
    /// The file of an asset: <assets folder>/<path><extension> (extension with its dot).
    /// Only for valid paths.
    static std::filesystem::path Resolve(std::string_view path, std::string_view extension);
};

} // namespace engine
