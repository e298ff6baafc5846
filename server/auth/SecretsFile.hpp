#pragma once
// The backend's secrets on disk: the session signing key and the keys shared
// with the identity providers, in a JSON file only its owner may read:
//   {"sessionSigningKey": "...", "googlePlayGamesKey": "...", "appleKey": "..."}
// A server generates the file at its first start and reads it afterwards. The
// built-in development keys of BackendSettings are refused: anyone can read
// them in the source, so a session signed with one proves nothing.

#include "server/BackendSettings.hpp"

#include <filesystem>
#include <string>

namespace server {

struct BackendSecrets {
    std::string sessionSigningKey;
    std::string googlePlayGamesKey;
    std::string appleKey;

    void ApplyTo(BackendSettings& settings) const;
};

class SecretsFile {
public:
    /// Reads the file. Throws std::runtime_error naming the file and the fault:
    /// unreadable, readable or writable by others than its owner, not the JSON
    /// above, a key missing, empty or one of the built-in development keys.
    static BackendSecrets Read(const std::filesystem::path& file);
    /// Reads the file when it exists, else writes fresh random keys to it
    /// (created with owner-only access, never over an existing file).
    static BackendSecrets ReadOrCreate(const std::filesystem::path& file);
    static BackendSecrets Generate();
};

} // namespace server
