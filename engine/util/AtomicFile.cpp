#include "engine/util/AtomicFile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

std::string WriteFileAtomically(const std::filesystem::path& file, const std::string& text, bool durable,
                                FileAccess access) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return "cannot create folder " + file.parent_path().string() + ": " + ec.message();
    }
    std::filesystem::path temp = file;
    temp += ".tmp";
    // The mode is set when the temporary file is created, so a secret is never readable by others, not even
    // for a moment; a stale temporary file from a crash is removed first so its old mode cannot carry over.
    std::filesystem::remove(temp, ec);
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    FILE* out = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!out) {
        int openErrno = errno;
        if (fd >= 0) ::close(fd);
        return "cannot write " + temp.string() + ": " + std::strerror(openErrno);
    }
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
