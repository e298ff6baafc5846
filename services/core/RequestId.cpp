#include "services/core/RequestId.hpp"

#include <array>
#include <cstdint>
#include <mutex>
#include <random>

namespace services {

RequestId NewRequestId() {
    // One generator seeded from the system's random source: ids from two
    // devices (or two runs of one) never meet.
    static std::mutex mutex;
    static std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device(), device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    static constexpr char kDigits[] = "0123456789abcdef";
    std::array<std::uint64_t, 2> bits{};
    {
        std::lock_guard lock(mutex);
        bits = {generator(), generator()};
    }
    RequestId id;
    id.reserve(32);
    for (std::uint64_t word : bits) {
        for (int shift = 60; shift >= 0; shift -= 4) id.push_back(kDigits[(word >> shift) & 0xF]);
    }
    return id;
}

} // namespace services
