/*
 * Waits one frame, then reads a whole installed file into a response that carries either its text
 * or the reason it failed.
 */
#include "engine/content/InstalledFiles.hpp"

#include "engine/content/Assets.hpp"
#include "engine/core/Waits.hpp"

#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {

std::filesystem::path InstalledFiles::FullPath(std::string_view path) { return Assets::AssetsDir() / path; }

namespace {

InstalledFileResponse Read(const std::string& path) {
    InstalledFileResponse response;
    // Tested before the path is joined to the assets folder, so a rejected path never reaches the
    // disk.
    if (!Assets::IsValidPath(path)) {
        response.error = "Not an installed file's path: '" + path + "'";
        return response;
    }
    const std::filesystem::path file = InstalledFiles::FullPath(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        response.error = "File not found: " + file.string();
        return response;
    }
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file sets the fail bit on the text stream, not on the input, so it succeeds with
    // empty text.
    if (!in && !in.eof()) {
        response.error = "Cannot read " + file.string();
        return response;
    }
    response.success = true;
    response.text = std::move(text).str();
    return response;
}

} // namespace

Task<InstalledFileResponse> InstalledFiles::RequestText(std::string path) {
    // The answer never comes within the call, as on a device.
    co_await NextFrame();
    co_return Read(path);
}

} // namespace engine
