#include "services/inprocess/DeviceAccountFile.hpp"

#include "engine/core/Log.hpp"
#include "server/auth/ProviderCredentials.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

namespace services {

DeviceAccountFile::DeviceAccountFile(std::filesystem::path file) : file_(std::move(file)) {}

std::string DeviceAccountFile::LoadOrStore(const std::string& fresh) const {
    std::error_code ec;
    if (std::filesystem::exists(file_, ec)) {
        std::ifstream in(file_, std::ios::binary);
        std::string text;
        if (in) std::getline(in, text);
        if (server::ProviderCredentials::IsValidAccountId(text)) return text;
        engine::Log::Warning("The provider account in {0} is not readable; this device gets a new one.",
                             file_.string());
    }
    std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path temp = file_;
    temp += ".tmp";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    bool ok = fd >= 0;
    if (ok) {
        std::string line = fresh + "\n";
        ok = ::write(fd, line.data(), line.size()) == ssize_t(line.size()) && ::fsync(fd) == 0;
        ok = (::close(fd) == 0) && ok;
    }
    if (ok) {
        std::filesystem::rename(temp, file_, ec);
        ok = !ec;
    }
    if (!ok) {
        std::filesystem::remove(temp, ec);
        engine::Log::Error("Could not keep the provider account in {0}; it lasts until the game closes.",
                           file_.string());
    }
    return fresh;
}

} // namespace services
