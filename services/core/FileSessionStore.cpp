/*
 * Keeps one resume token as a single line of text in a file. Save writes the token and a newline,
 * and Load reads that first line back and hands it out only if its length and characters pass
 * LooksLikeToken. InDataFolder chooses between this store and one in memory. No state is cached
 * between calls, so each Load reads the disk again.
 */
#include "services/core/FileSessionStore.hpp"

#include "engine/core/Log.hpp"
#include "engine/util/AtomicFile.hpp"


#include <fstream>
#include <sstream>

namespace services {
namespace {

constexpr std::size_t MaxTokenLength = 256;

// Accepts 1 to 256 characters from letters, digits, '-', '_' and '.'; a line of 257, or one with a
// space or a trailing carriage return, is refused.
bool LooksLikeToken(const std::string& text) {
    if (text.empty() || text.size() > MaxTokenLength) return false;
    for (char c : text) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                  c == '_' || c == '.';
        if (!ok) return false;
    }
    return true;
}

} // namespace

FileSessionStore::FileSessionStore(std::filesystem::path file) : file_(std::move(file)) {}

std::unique_ptr<SessionStore> FileSessionStore::InDataFolder(const std::filesystem::path& dataDir,
                                                             const char* fileName) {
    if (dataDir.empty()) return std::make_unique<MemorySessionStore>();
    return std::make_unique<FileSessionStore>(dataDir / fileName);
}

std::optional<std::string> FileSessionStore::Load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    std::getline(in, text);
    if (!LooksLikeToken(text)) {
        engine::Log::Warning("The stored sign-in in {0} is not readable; signing in afresh.", file_.string());
        return std::nullopt;
    }
    return text;
}

void FileSessionStore::Save(const std::string& resumeToken) {
    if (const std::string error =
            engine::WriteFileAtomically(file_, resumeToken + "\n", true, engine::FileAccess::OwnerOnly);
        !error.empty()) {
        engine::Log::Error("Could not keep the sign-in on this device ({0}); it lasts until the game closes.",
                           file_.string());
    }
}

void FileSessionStore::Clear() {
    // With the error code, a failed removal does not throw, and a file that is already gone is no
    // error.
    std::error_code ec;
    std::filesystem::remove(file_, ec);
}

} // namespace services
