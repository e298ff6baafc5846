#pragma once
// Randomness from OpenSSL's libcrypto (seeded by the operating system), for
// ids, secrets and nonces that must not be guessable. Not for gameplay draws.

#include <cstdint>
#include <string>

namespace server {

class SecureRandom {
public:
    /// size bytes of raw random data.
    static std::string Bytes(std::size_t size);
    /// A uniform integer in [0, bound), without modulo bias. bound must be > 0.
    static std::uint32_t Below(std::uint32_t bound);
    /// length characters drawn uniformly from A-Z, a-z and 0-9.
    static std::string Alphanumeric(std::size_t length);
};

} // namespace server
