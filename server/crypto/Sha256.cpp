/*
 * Hashes text in one call to OpenSSL and renders digests as hex; a failed hash throws instead of
 * returning zeros.
 */
#include "server/crypto/Sha256.hpp"

#include <openssl/evp.h>

#include <stdexcept>

namespace server {

Sha256::Digest Sha256::Hash(std::string_view text) {
    Digest digest{};
    unsigned int size = 0;
    if (EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1 ||
        size != DigestSize) {
        throw std::runtime_error("SHA-256 failed.");
    }
    return digest;
}

std::string Sha256::Hex(const Digest& digest) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(DigestSize * 2);
    for (std::uint8_t b : digest) {
        // High half first, so byte 0x0a becomes "0a" and a digest always gives 64 characters.
        out.push_back(Digits[b >> 4]);
        out.push_back(Digits[b & 0xf]);
    }
    return out;
}

} // namespace server
