/*
 * Reads and writes the two address forms. Parse picks the form by its prefix and fills either
 * socketPath or host and port; ToString and RedisConnection tell the forms apart by whether
 * socketPath is empty.
 */
#include "server/redis/RedisAddress.hpp"

#include <charconv>

namespace server {

std::optional<RedisAddress> RedisAddress::Parse(std::string_view uri) {
    constexpr std::string_view Unix = "unix://";
    constexpr std::string_view Tcp = "redis://";
    RedisAddress address;
    if (uri.substr(0, Unix.size()) == Unix) {
        address.socketPath = std::string(uri.substr(Unix.size()));
        if (address.socketPath.empty() || address.socketPath.front() != '/') return std::nullopt;
        return address;
    }
    if (uri.substr(0, Tcp.size()) != Tcp) return std::nullopt;
    std::string_view rest = uri.substr(Tcp.size());
    // The last colon splits host from port, so an IPv6 host keeps its own: "[::1]:6379" gives
    // "::1", its brackets stripped below, and 6379.
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string_view::npos || colon == 0) return std::nullopt;
    std::string_view host = rest.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    // User info is refused here: in "user:pw@host:6379" the host part still holds an '@'.
    if (host.empty() || host.find_first_of("/@?#") != std::string_view::npos) return std::nullopt;
    const std::string_view port = rest.substr(colon + 1);
    int value = 0;
    // Reading stops at the first non-digit, so the end check refuses "6379/0".
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (error != std::errc() || end != port.data() + port.size() || value < 1 || value > 65535) return std::nullopt;
    address.host = std::string(host);
    address.port = value;
    return address;
}

std::string RedisAddress::ToString() const {
    if (!socketPath.empty()) return "unix://" + socketPath;
    // A host with colons gets brackets, which keep them apart from the port's.
    const bool v6 = host.find(':') != std::string::npos;
    return "redis://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

} // namespace server
