/*
 * Sign joins the claims with "|", encodes them, and appends a MAC over prefix and encoded payload.
 * Verify goes the other way and recomputes the MAC before decoding, so the parser sees only
 * payloads signed with this key. The key is set at construction and never changes.
 */
#include "server/auth/SessionTokens.hpp"

#include "server/crypto/Base64Url.hpp"
#include "server/crypto/HmacSha256.hpp"
#include "server/util/TextRules.hpp"

#include <charconv>
#include <vector>

namespace server {
namespace {

constexpr std::string_view Prefix = "v1.";
constexpr std::size_t MaxTokenLength = 512;

std::string Signature(const std::string& key, std::string_view signedPart) {
    Sha256::Digest mac = HmacSha256::Compute(key, signedPart);
    return Base64Url::Encode(std::string_view(reinterpret_cast<const char*>(mac.data()), mac.size()));
}

// Accepts a decimal number that fills the whole text: "12" parses, while "", "12x" and " 12" give
// nothing, as does a value too large for 64 bits.
std::optional<std::int64_t> ParseInt(std::string_view text) {
    std::int64_t v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return v;
}

} // namespace

SessionTokens::SessionTokens(std::string signingKey) : key_(std::move(signingKey)) {}

// The ids go in unchecked, yet Verify takes back only identifiers of up to 64 characters, so the
// caller must supply such ids.
std::string SessionTokens::Sign(const SessionClaims& claims) const {
    std::string payload = claims.sessionId + "|" + claims.playerId + "|" + std::to_string(ToMillis(claims.issuedAt)) +
                          "|" + std::to_string(ToMillis(claims.expiresAt));
    std::string signedPart = std::string(Prefix) + Base64Url::Encode(payload);
    return signedPart + "." + Signature(key_, signedPart);
}

std::optional<SessionClaims> SessionTokens::Verify(std::string_view token) const {
    if (token.size() > MaxTokenLength || token.substr(0, Prefix.size()) != Prefix) {
        return std::nullopt;
    }
    std::size_t dot = token.rfind('.');
    // The prefix has a dot of its own: in "v1.abc" the last dot is at 2, below the prefix length
    // of 3, so there is no signature part.
    if (dot == std::string_view::npos || dot < Prefix.size()) {
        return std::nullopt;
    }
    std::string_view signedPart = token.substr(0, dot);
    if (!HmacSha256::ConstantTimeEquals(Signature(key_, signedPart), token.substr(dot + 1))) {
        return std::nullopt;
    }
    std::optional<std::string> payload = Base64Url::Decode(signedPart.substr(Prefix.size()));
    if (!payload) {
        return std::nullopt;
    }
    std::vector<std::string_view> parts = TextRules::Split(*payload, '|');
    if (parts.size() != 4 || !TextRules::IsIdentifier(parts[0], 64) || !TextRules::IsIdentifier(parts[1], 64)) {
        return std::nullopt;
    }
    auto issued = ParseInt(parts[2]);
    auto expires = ParseInt(parts[3]);
    if (!issued || !expires) {
        return std::nullopt;
    }
    // The parts are views into the local payload, so the ids are copied out before it goes.
    return SessionClaims{std::string(parts[0]), std::string(parts[1]), FromMillis(*issued), FromMillis(*expires)};
}

} // namespace server
