#pragma once
// One answer of daylilyd's HTTP front, and its bytes on the wire: the status
// line, the few headers a JSON answer needs and the body in one buffer, so
// the whole answer leaves in one write.

#include <string>
#include <string_view>

namespace server {

struct HttpResponse {
    int status = 200;
    /// A JSON text.
    std::string body;
    /// The connection ends after this answer (the request asked for it, or the
    /// rest of what the client sent cannot be read as a request any more).
    bool close = false;

    /// "HTTP/1.1 200 OK\r\n...\r\n\r\n" followed by the body.
    std::string Wire() const;
    static std::string_view ReasonPhrase(int status);
};

} // namespace server
