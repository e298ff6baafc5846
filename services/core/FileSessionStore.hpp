#pragma once
// The device's sign-in in a file of the data folder, readable by the user only,
// replaced atomically (a temporary file renamed over it). A file that is
// missing, unreadable or not a token counts as no stored sign-in. Failures to
// write are logged (without the token) and the sign-in goes on for this launch.

#include "services/core/SessionStore.hpp"

#include <filesystem>
#include <memory>

namespace services {

class FileSessionStore : public SessionStore {
public:
    explicit FileSessionStore(std::filesystem::path file);
    /// The store for `fileName` in the data folder; in memory when there is no folder.
    static std::unique_ptr<SessionStore> InDataFolder(const std::filesystem::path& dataDir, const char* fileName);

    std::optional<std::string> Load() override;
    void Save(const std::string& resumeToken) override;
    void Clear() override;

private:
    std::filesystem::path file_;
};

} // namespace services
