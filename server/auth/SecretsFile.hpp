#pragma once
// The server's own secret on disk: the session signing key, in a JSON file
// only its owner may read:
//   {"sessionSigningKey": "..."}
// A server generates the file at its first start and reads it afterwards. A
// file from before the identity providers' keys had a file of their own
// (ProviderKeysFile) holds them too: they are read, and seed that file. The
// built-in development keys of BackendSettings are refused: anyone can read
// them in the source, so a session signed with one proves nothing.

#include "server/BackendSettings.hpp"
#include "server/auth/ProviderKeysFile.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace server {

struct BackendSecrets {
    std::string sessionSigningKey;
    /// Only in a file of the older layout.
    std::optional<ProviderKeys> providerKeys;

    /// The session key, and the provider keys when the file had them.
    void ApplyTo(BackendSettings& settings) const;
};

class SecretsFile {
public:
    /// Reads the file. Throws std::runtime_error naming the file and the fault:
    /// unreadable, readable or writable by others than its owner, not the JSON
    /// above, a key missing, empty or one of the built-in development keys.
    static BackendSecrets Read(const std::filesystem::path& file);
    /// Reads the file when it exists, else writes a fresh random key to it
    /// (created with owner-only access, never over an existing file).
    static BackendSecrets ReadOrCreate(const std::filesystem::path& file);
    static BackendSecrets Generate();
};

} // namespace server
