#pragma once
// SHA-256 through OpenSSL's libcrypto. Used to sign session tokens (through
// HmacSha256) and to keep only digests of device secrets and spent sign-in
// credentials.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

class Sha256 {
public:
    static constexpr std::size_t DigestSize = 32;
    using Digest = std::array<std::uint8_t, DigestSize>;

    static Digest Hash(std::string_view text);
    /// Lower-case hexadecimal form of a digest.
    static std::string Hex(const Digest& digest);
};

} // namespace server
