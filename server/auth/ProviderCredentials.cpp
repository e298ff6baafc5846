/*
 * Issue builds a credential of three dot-separated parts, tag, encoded payload and MAC, and Verify
 * takes one apart again. The MAC covers tag and payload together, and Verify checks it before it
 * decodes or parses the payload. Both are stateless: the caller passes the key and the time on
 * each call.
 */
#include "server/auth/ProviderCredentials.hpp"

#include "server/crypto/Base64Url.hpp"
#include "server/crypto/HmacSha256.hpp"
#include "server/crypto/SecureRandom.hpp"
#include "server/util/TextRules.hpp"

#include <charconv>

namespace server {
namespace {

// Far above what Issue makes: a 64-character id with a 13-digit expiry gives 187 characters for
// Apple.
constexpr std::size_t MaxCredentialLength = 1024;

// Part of the signed text, so a code made for one provider fails at the other even if both had the
// same key.
std::string Tag(IdentityProvider provider) {
    return provider == IdentityProvider::GooglePlayGames ? "gpgcode" : "appleid";
}

std::string Mac(std::string_view key, std::string_view signedPart) {
    Sha256::Digest mac = HmacSha256::Compute(key, signedPart);
    return Base64Url::Encode(std::string_view(reinterpret_cast<const char*>(mac.data()), mac.size()));
}

} // namespace

bool ProviderCredentials::IsValidAccountId(std::string_view accountId) {
    return TextRules::IsIdentifier(accountId, 64);
}

std::string ProviderCredentials::Issue(IdentityProvider provider, std::string_view key, std::string_view accountId,
                                       TimePoint now) {
    // The nonce makes two credentials for one account in the same millisecond differ.
    std::string nonce = SecureRandom::Alphanumeric(22);
    std::string payload = std::string(accountId) + "|" + std::to_string(ToMillis(now + Lifetime)) + "|" + nonce;
    std::string signedPart = Tag(provider) + "." + Base64Url::Encode(payload);
    return signedPart + "." + Mac(key, signedPart);
}

std::optional<VerifiedCredential> ProviderCredentials::Verify(IdentityProvider provider, std::string_view key,
                                                              std::string_view credential, TimePoint now) {
    if (credential.empty() || credential.size() > MaxCredentialLength) {
        return std::nullopt;
    }
    std::vector<std::string_view> parts = TextRules::Split(credential, '.');
    if (parts.size() != 3 || parts[0] != Tag(provider)) {
        return std::nullopt;
    }
    // Rebuilds the exact text that Issue signed, tag and dot included.
    std::string signedPart = std::string(parts[0]) + "." + std::string(parts[1]);
    if (!HmacSha256::ConstantTimeEquals(Mac(key, signedPart), parts[2])) {
        return std::nullopt;
    }
    std::optional<std::string> payload = Base64Url::Decode(parts[1]);
    if (!payload) {
        return std::nullopt;
    }
    std::vector<std::string_view> fields = TextRules::Split(*payload, '|');
    if (fields.size() != 3 || !IsValidAccountId(fields[0])) {
        return std::nullopt;
    }
    std::int64_t expires = 0;
    auto [end, ec] = std::from_chars(fields[1].data(), fields[1].data() + fields[1].size(), expires);
    // The number must fill its whole field, so "123x" is refused; a credential expiring exactly at
    // now counts as expired.
    if (ec != std::errc() || end != fields[1].data() + fields[1].size() || FromMillis(expires) <= now) {
        return std::nullopt;
    }
    return VerifiedCredential{provider, std::string(fields[0]), FromMillis(expires)};
}

} // namespace server
