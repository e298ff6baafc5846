#pragma once
// Where a Redis server listens, as daylilyd's --ranks names it:
// "redis://HOST:PORT" (a host name, an IPv4 address or a bracketed IPv6 one)
// or "unix://PATH" (its socket).

#include <optional>
#include <string>
#include <string_view>

namespace server {

struct RedisAddress {
    /// Empty for a socket.
    std::string host;
    int port = 0;
    /// The socket's path; empty for a host.
    std::string socketPath;

    /// Nothing when the text is neither form.
    static std::optional<RedisAddress> Parse(std::string_view uri);
    /// As parsed: "redis://HOST:PORT" or "unix://PATH".
    std::string ToString() const;
};

} // namespace server
