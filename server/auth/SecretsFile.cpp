#include "server/auth/SecretsFile.hpp"

#include "server/crypto/SecureRandom.hpp"

#include <nlohmann/json.hpp>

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

constexpr std::size_t KeyLength = 43; // about 256 bits of A-Z, a-z, 0-9
constexpr std::size_t MaxFileBytes = 64 * 1024;

[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& why) {
    throw std::runtime_error("secrets file '" + file.string() + "': " + why);
}

std::string KeyOf(const nlohmann::json& j, const char* name, const std::string& builtIn,
                  const std::filesystem::path& file) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
        Fail(file, std::string("'") + name + "' must be a non-empty string");
    }
    if (it->get_ref<const std::string&>() == builtIn) {
        Fail(file, std::string("'") + name + "' is the built-in development key; use a secret of your own");
    }
    return it->get<std::string>();
}

} // namespace

void BackendSecrets::ApplyTo(BackendSettings& settings) const {
    settings.sessionSigningKey = sessionSigningKey;
    settings.googlePlayGamesKey = googlePlayGamesKey;
    settings.appleKey = appleKey;
}

BackendSecrets SecretsFile::Generate() {
    return {SecureRandom::Alphanumeric(KeyLength), SecureRandom::Alphanumeric(KeyLength),
            SecureRandom::Alphanumeric(KeyLength)};
}

BackendSecrets SecretsFile::Read(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) Fail(file, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) Fail(file, "not a regular file");
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        Fail(file, "others than its owner can access it; make it owner-only (chmod 600)");
    }
    if (info.st_size > off_t(MaxFileBytes)) Fail(file, "too large to be a secrets file");
    std::ifstream in(file, std::ios::binary);
    if (!in) Fail(file, "cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) Fail(file, "not a JSON object");
    const BackendSettings builtIn;
    return {KeyOf(j, "sessionSigningKey", builtIn.sessionSigningKey, file),
            KeyOf(j, "googlePlayGamesKey", builtIn.googlePlayGamesKey, file),
            KeyOf(j, "appleKey", builtIn.appleKey, file)};
}

BackendSecrets SecretsFile::ReadOrCreate(const std::filesystem::path& file) {
    if (std::filesystem::exists(file)) return Read(file);
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    BackendSecrets secrets = Generate();
    const std::string text = nlohmann::json{{"sessionSigningKey", secrets.sessionSigningKey},
                                            {"googlePlayGamesKey", secrets.googlePlayGamesKey},
                                            {"appleKey", secrets.appleKey}}
                                 .dump(2) +
                             "\n";
    // Created owner-only and exclusively: never readable by others, not even
    // for a moment, and never written over a file another process made.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) {
        if (errno == EEXIST) return Read(file);
        Fail(file, std::string("cannot be created: ") + std::strerror(errno));
    }
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(file.c_str());
            Fail(file, "cannot be written");
        }
        written += std::size_t(n);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        ::unlink(file.c_str());
        Fail(file, "cannot be written");
    }
    return secrets;
}

} // namespace server
