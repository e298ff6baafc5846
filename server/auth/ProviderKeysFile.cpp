#include "server/auth/ProviderKeysFile.hpp"

#include "server/auth/OwnerOnlyFile.hpp"
#include "server/crypto/SecureRandom.hpp"

namespace server {
namespace {

constexpr std::size_t KeyLength = 43; // about 256 bits of A-Z, a-z, 0-9
const std::string What = "provider keys file";

} // namespace

void ProviderKeys::ApplyTo(BackendSettings& settings) const {
    settings.googlePlayGamesKey = googlePlayGamesKey;
    settings.appleKey = appleKey;
}

// Keys move from a JSON object to ProviderKeys and on into the settings through ApplyTo, while
// OwnerOnlyFile does the file access and the checks of each key. Generate draws the two keys
// independently and writes nothing; the caller may hand them to ReadOrCreate as its initial keys.
ProviderKeys ProviderKeysFile::Generate() {
    return {SecureRandom::Alphanumeric(KeyLength), SecureRandom::Alphanumeric(KeyLength)};
}

ProviderKeys ProviderKeysFile::Read(const std::filesystem::path& file) {
    nlohmann::json j = OwnerOnlyFile::Read(file, What);
    if (j.contains("sessionSigningKey")) {
        OwnerOnlyFile::Fail(file, What,
                            "holds the server's session signing key, which no client may have; give the server's "
                            "provider-keys.json, which holds only the identity providers' keys");
    }
    // Default settings carry the built-in keys, which Key compares against in order to refuse
    // them.
    const BackendSettings builtIn;
    return {OwnerOnlyFile::Key(j, "googlePlayGamesKey", builtIn.googlePlayGamesKey, file, What),
            OwnerOnlyFile::Key(j, "appleKey", builtIn.appleKey, file, What)};
}

ProviderKeys ProviderKeysFile::ReadOrCreate(const std::filesystem::path& file, const ProviderKeys& initial) {
    if (std::filesystem::exists(file)) return Read(file);
    const nlohmann::json content = {{"googlePlayGamesKey", initial.googlePlayGamesKey}, {"appleKey", initial.appleKey}};
    // Create fails when the file appeared after the exists check, as when two servers start
    // together; the keys already on disk win, so both use the same ones.
    if (!OwnerOnlyFile::Create(file, content, What)) return Read(file);
    return initial;
}

} // namespace server
