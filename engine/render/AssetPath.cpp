/*
 * Checks asset paths against a strict pattern and turns valid ones into files under the assets
 * folder.
 */
#include "engine/render/AssetPath.hpp"

#include "engine/util/Paths.hpp"

#include <string>

namespace engine {

namespace {
bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '-' || c == ' ' || c == '.';
}
} // namespace

bool AssetPath::IsValid(std::string_view path) {
    if (path.empty() || path.size() > 200) return false;
    size_t start = 0;
    // The <= gives a trailing slash one more, empty part: "Sprites/" has size 8, start reaches 8,
    // and the path is rejected.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (!IsNameChar(c)) return false;
        start = end + 1;
    }
    return true;
}

std::filesystem::path AssetPath::Resolve(std::string_view path, std::string_view extension) {
    std::string file(path);
    // Appended as text, so a dot in the name survives: "a.b" with ".png" gives "a.b.png".
    file += extension;
    return Paths::AssetsDir() / std::filesystem::path(file);
}

} // namespace engine
