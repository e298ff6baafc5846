/*
 * Reads and creates JSON files that only their owner may access, and picks keys out of them. Read
 * checks the file's type, permissions and size before parsing; Key then takes one string from the
 * parsed object; Create writes a new file and leaves an existing one alone. Problems go through
 * Fail, which names the file and its purpose.
 */
#include "server/auth/OwnerOnlyFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace server {
namespace {

constexpr std::size_t MaxFileBytes = 64 * 1024;

} // namespace

// Throws in every case, so callers need no return after it.
void OwnerOnlyFile::Fail(const std::filesystem::path& file, const std::string& what, const std::string& why) {
    throw std::runtime_error(what + " '" + file.string() + "': " + why);
}

nlohmann::json OwnerOnlyFile::Read(const std::filesystem::path& file, const std::string& what) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) Fail(file, what, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) Fail(file, what, "not a regular file");
    // Modes 600 and 400 pass; 640 is refused for its group read bit.
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        Fail(file, what, "others than its owner can access it; make it owner-only (chmod 600)");
    }
    if (info.st_size > off_t(MaxFileBytes)) Fail(file, what, "too large to be a " + what);
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail(file, what, "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad syntax gives a discarded value, so it is reported through
    // Fail like the other problems.
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) Fail(file, what, "not a JSON object");
    return j;
}

std::string OwnerOnlyFile::Key(const nlohmann::json& object, const char* name, const std::string& builtIn,
                               const std::filesystem::path& file, const std::string& what) {
    auto it = object.find(name);
    // The type test must come before get_ref, which throws its own error when the value is not a
    // string.
    if (it == object.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        Fail(file, what, std::string("'") + name + "' must be a non-empty string");
    }
    if (it->get_ref<const std::string&>() == builtIn) {
        Fail(file, what, std::string("'") + name + "' is the built-in development key; use a secret of your own");
    }
    return it->get<std::string>();
}

bool OwnerOnlyFile::Create(const std::filesystem::path& file, const nlohmann::json& content, const std::string& what) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    const std::string text = content.dump(2) + "\n";
    // Created owner-only and exclusively: never readable by others, not even
    // for a moment, and never written over a file another process made.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        // An existing file is an answer, not an error: false tells the caller that nothing was
        // written.
        if (errno == EEXIST) return false;
        Fail(file, what, std::string("cannot be created: ") + std::strerror(errno));
    }
    std::size_t written = 0;
    // A write may take fewer bytes than asked, so the loop continues from where the last one
    // stopped and repeats a call that a signal interrupted.
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        // The partial file is removed; left behind, it would make the next Create return false and
        // give Read cut-off JSON.
        if (n <= 0) {
            ::close(fd);
            ::unlink(file.c_str());
            Fail(file, what, "cannot be written");
        }
        written += std::size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(file.c_str());
        Fail(file, what, "cannot be written");
    }
    return true;
}

} // namespace server
