#pragma once
// The keys shared with the identity providers, in a file of their own that
// only its owner may read:
//   {"googlePlayGamesKey": "...", "appleKey": "..."}
// A server makes it at its first start beside its secrets file; a game given
// `--provider-keys FILE` reads it, so that its sign-in stand-ins sign codes
// the server accepts. It never holds the session signing key: a client given
// it can sign provider codes, never sessions. A file that holds the session
// key is refused for that reason.

#include "server/BackendSettings.hpp"

#include <filesystem>
#include <string>

namespace server {

struct ProviderKeys {
    std::string googlePlayGamesKey;
    std::string appleKey;

    void ApplyTo(BackendSettings& settings) const;
};

class ProviderKeysFile {
public:
    /// Throws std::runtime_error naming the file and the fault (as the secrets
    /// file's; also when the file holds a session signing key).
    static ProviderKeys Read(const std::filesystem::path& file);
    /// Reads the file when it exists, else writes `initial` to it, owner-only.
    static ProviderKeys ReadOrCreate(const std::filesystem::path& file, const ProviderKeys& initial);
    static ProviderKeys Generate();
};

} // namespace server
