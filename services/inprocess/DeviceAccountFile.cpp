/*
 * Keeps one account id in a one-line file and reuses it as long as it passes validation.
 */
#include "services/inprocess/DeviceAccountFile.hpp"

#include "engine/core/Log.hpp"
#include "engine/util/AtomicFile.hpp"
#include "server/auth/ProviderCredentials.hpp"

#include <fstream>

namespace services {

DeviceAccountFile::DeviceAccountFile(std::filesystem::path file) : file_(std::move(file)) {}

std::string DeviceAccountFile::LoadOrStore(const std::string& fresh) const {
    std::error_code ec;
    // The error code overload does not throw; a path that cannot be examined counts as absent.
    if (std::filesystem::exists(file_, ec)) {
        std::ifstream in(file_, std::ios::binary);
        std::string text;
        // A file that cannot be opened leaves the text empty, and the check below judges that like
        // any other content.
        if (in) std::getline(in, text);
        if (server::ProviderCredentials::IsValidAccountId(text)) return text;
        engine::Log::Warning("The provider account in {0} is not readable; this device gets a new one.",
                             file_.string());
    }
    if (const std::string error =
            engine::WriteFileAtomically(file_, fresh + "\n", true, engine::FileAccess::OwnerOnly);
        !error.empty()) {
        engine::Log::Error("Could not keep the provider account in {0}; it lasts until the game closes.",
                           file_.string());
    }
    return fresh;
}

} // namespace services
