#pragma once
// HMAC-SHA256 and a constant-time comparison through OpenSSL's libcrypto, for
// session tokens and the stand-in identity provider's credentials.

#include "server/crypto/Sha256.hpp"

#include <string_view>

namespace server {

class HmacSha256 {
public:
    static Sha256::Digest Compute(std::string_view key, std::string_view message);
    /// Compares without an early exit, so the time taken tells nothing about where
    /// two signatures differ (only whether their lengths do).
    static bool ConstantTimeEquals(std::string_view a, std::string_view b);
};

} // namespace server
