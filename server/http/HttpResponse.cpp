/*
 * Turns a status, a JSON body and a close flag into the bytes of one HTTP/1.1 answer.
 */
#include "server/http/HttpResponse.hpp"

#include <fmt/format.h>

namespace server {

std::string_view HttpResponse::ReasonPhrase(int status) {
    switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 409: return "Conflict";
    case 413: return "Payload Too Large";
    case 422: return "Unprocessable Entity";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    }
    // A status missing above still makes a well-formed status line.
    return "Unknown";
}

std::string HttpResponse::Wire() const {
    std::string out;
    // The longest head here, a 431 with the close header, is 117 characters plus the digits of the
    // length, so appending the body does not reallocate.
    out.reserve(body.size() + 128);
    fmt::format_to(std::back_inserter(out),
                   "HTTP/1.1 {0} {1}\r\nContent-Type: application/json\r\nContent-Length: {2}\r\n{3}\r\n", status,
                   ReasonPhrase(status), body.size(), close ? "Connection: close\r\n" : "");
    out += body;
    return out;
}

} // namespace server
