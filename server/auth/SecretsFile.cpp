/*
 * Loads the session signing key, or makes one at the first start, and copies it into the settings.
 * Provider keys travel along as an optional pair, which Generate leaves empty.
 */
#include "server/auth/SecretsFile.hpp"

#include "server/auth/OwnerOnlyFile.hpp"
#include "server/crypto/SecureRandom.hpp"

namespace server {
namespace {

constexpr std::size_t KeyLength = 43; // about 256 bits of A-Z, a-z, 0-9
const std::string What = "secrets file";

} // namespace

void BackendSecrets::ApplyTo(BackendSettings& settings) const {
    settings.sessionSigningKey = sessionSigningKey;
    // Without provider keys the settings keep the ones they have.
    if (providerKeys) providerKeys->ApplyTo(settings);
}

BackendSecrets SecretsFile::Generate() { return {SecureRandom::Alphanumeric(KeyLength), std::nullopt}; }

BackendSecrets SecretsFile::Read(const std::filesystem::path& file) {
    nlohmann::json j = OwnerOnlyFile::Read(file, What);
    const BackendSettings builtIn;
    BackendSecrets secrets{OwnerOnlyFile::Key(j, "sessionSigningKey", builtIn.sessionSigningKey, file, What),
                           std::nullopt};
    // One provider key is enough to demand both: a file with just one fails in Key rather than
    // loading half a pair.
    if (j.contains("googlePlayGamesKey") || j.contains("appleKey")) {
        secrets.providerKeys = ProviderKeys{
            OwnerOnlyFile::Key(j, "googlePlayGamesKey", builtIn.googlePlayGamesKey, file, What),
            OwnerOnlyFile::Key(j, "appleKey", builtIn.appleKey, file, What)};
    }
    return secrets;
}

BackendSecrets SecretsFile::ReadOrCreate(const std::filesystem::path& file) {
    if (std::filesystem::exists(file)) return Read(file);
    BackendSecrets secrets = Generate();
    // If another process created the file first, its key is read and the fresh one dropped.
    if (!OwnerOnlyFile::Create(file, {{"sessionSigningKey", secrets.sessionSigningKey}}, What)) return Read(file);
    return secrets;
}

} // namespace server
