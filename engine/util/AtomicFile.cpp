#include "engine/util/AtomicFile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

std::string WriteFileAtomically(const std::filesystem::path& file, const std::string& text, bool durable) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return "cannot create folder " + file.parent_path().string() + ": " + ec.message();
    }
    std::filesystem::path temp = file;
    temp += ".tmp";
    FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return "cannot write " + temp.string() + ": " + std::strerror(errno);
    bool ok = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    ok = std::fflush(out) == 0 && ok;
    if (durable) ok = ::fsync(::fileno(out)) == 0 && ok;
    int writeErrno = errno;
    ok = std::fclose(out) == 0 && ok;
    if (!ok) {
        std::filesystem::remove(temp, ec);
        return "cannot write " + temp.string() + ": " + std::strerror(writeErrno);
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return "cannot replace " + file.string() + ": " + ec.message();
    }
    if (!durable) return {};
    // Make the rename itself durable.
    std::string folder = file.has_parent_path() ? file.parent_path().string() : std::string(".");
    int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

} // namespace engine
