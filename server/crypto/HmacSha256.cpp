#include "server/crypto/HmacSha256.hpp"

#include <array>

namespace server {

Sha256::Digest HmacSha256::Compute(std::string_view key, std::string_view message) {
    std::array<std::uint8_t, Sha256::BlockSize> block{};
    if (key.size() > Sha256::BlockSize) {
        Sha256::Digest keyDigest = Sha256::Hash(key);
        std::copy(keyDigest.begin(), keyDigest.end(), block.begin());
    } else {
        std::copy(key.begin(), key.end(), block.begin());
    }
    std::array<std::uint8_t, Sha256::BlockSize> innerPad{};
    std::array<std::uint8_t, Sha256::BlockSize> outerPad{};
    for (std::size_t i = 0; i < Sha256::BlockSize; ++i) {
        innerPad[i] = block[i] ^ 0x36;
        outerPad[i] = block[i] ^ 0x5c;
    }
    Sha256 inner;
    inner.Update(innerPad.data(), innerPad.size());
    inner.Update(message);
    Sha256::Digest innerDigest = inner.Finish();
    Sha256 outer;
    outer.Update(outerPad.data(), outerPad.size());
    outer.Update(innerDigest.data(), innerDigest.size());
    return outer.Finish();
}

bool HmacSha256::ConstantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned char diff = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    }
    return diff == 0;
}

} // namespace server
