/*
 * Compute returns the raw 32-byte MAC, which callers encode as text and then compare through
 * ConstantTimeEquals. A failure inside OpenSSL throws, so a zeroed digest never passes for a MAC.
 */
#include "server/crypto/HmacSha256.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace server {

Sha256::Digest HmacSha256::Compute(std::string_view key, std::string_view message) {
    Sha256::Digest mac{};
    unsigned int size = 0;
    // An empty key is a valid HMAC key; OpenSSL needs a non-null pointer for it.
    static constexpr unsigned char NoKey = 0;
    const void* keyData = key.empty() ? static_cast<const void*>(&NoKey) : key.data();
    if (!HMAC(EVP_sha256(), keyData, int(key.size()), reinterpret_cast<const unsigned char*>(message.data()),
              message.size(), mac.data(), &size) ||
        size != Sha256::DigestSize) {
        throw std::runtime_error("HMAC-SHA256 failed.");
    }
    return mac;
}

bool HmacSha256::ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // Two empty views are equal without a call, as their pointers may be null.
    return a.empty() || CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace server
