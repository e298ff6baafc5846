#pragma once
// SHA-256 (FIPS 180-4). Used to sign session tokens (through HmacSha256) and to
// keep only digests of device secrets and spent sign-in credentials.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

class Sha256 {
public:
    static constexpr std::size_t DigestSize = 32;
    static constexpr std::size_t BlockSize = 64;
    using Digest = std::array<std::uint8_t, DigestSize>;

    Sha256();
    void Update(const void* data, std::size_t size);
    void Update(std::string_view text) { Update(text.data(), text.size()); }
    /// Finishes the hash; the object must not be updated afterwards.
    Digest Finish();

    static Digest Hash(std::string_view text);
    /// Lower-case hexadecimal form of a digest.
    static std::string Hex(const Digest& digest);

private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, BlockSize> buffer_{};
    std::size_t buffered_ = 0;
    std::uint64_t totalBytes_ = 0;
};

} // namespace server
