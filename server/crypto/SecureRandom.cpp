/*
 * Bytes is the one source of randomness here; Below and Alphanumeric draw from it and reject
 * values that would skew the result. A failing source throws, so no caller gets the zero-filled
 * buffer.
 */
#include "server/crypto/SecureRandom.hpp"

#include <openssl/rand.h>

#include <stdexcept>

namespace server {

std::string SecureRandom::Bytes(std::size_t size) {
    std::string out(size, '\0');
    if (size > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), int(size)) != 1) {
        throw std::runtime_error("The secure random source failed.");
    }
    return out;
}

std::uint32_t SecureRandom::Below(std::uint32_t bound) {
    if (bound == 0) {
        throw std::invalid_argument("SecureRandom::Below needs a positive bound.");
    }
    // Reject the top partial range so every value is equally likely.
    const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % bound);
    for (;;) {
        std::string raw = Bytes(4);
        std::uint32_t v = (std::uint8_t(raw[0]) << 24) | (std::uint8_t(raw[1]) << 16) |
                          (std::uint8_t(raw[2]) << 8) | std::uint8_t(raw[3]);
        // With bound 10 the limit is 4294967290, a multiple of 10; the six values from there up
        // are drawn again.
        if (v < limit) {
            return v % bound;
        }
    }
}

std::string SecureRandom::Alphanumeric(std::size_t length) {
    static constexpr char Chars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    out.reserve(length);
    // Twice the length leaves room for rejected bytes, about 3 in 100, so one draw is nearly
    // always enough. The loop refills the buffer if it does run out.
    std::string raw = Bytes(length * 2);
    std::size_t used = 0;
    while (out.size() < length) {
        if (used == raw.size()) {
            raw = Bytes(length * 2);
            used = 0;
        }
        auto b = std::uint8_t(raw[used++]);
        // 248 = 4 * 62: values at or above it would favour the first characters.
        if (b < 248) {
            out.push_back(Chars[b % 62]);
        }
    }
    return out;
}

} // namespace server
