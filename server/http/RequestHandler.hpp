#pragma once
// What daylilyd's HTTP front does with one complete request, apart from how
// the bytes arrive: finds the endpoint of the path, reads the JSON body, calls
// the backend with the bearer token and turns the result or the failure into
// an answer. Failures answer with the status of their kind and a body naming
// the area, kind and economy reason, so a client raises exactly the error the
// backend raised; a request that never reaches the backend (not JSON, a
// missing or wrongly typed field, an unknown path, or a framing fault the
// connection found) gets a clear error too. Every failed request is reported
// to the log in one line, never with a token, a body or a value of the request.
// Safe to call from several threads at once.

#include "server/Backend.hpp"
#include "server/http/BackendEndpoints.hpp"
#include "server/http/HttpResponse.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

class RequestHandler {
public:
    using Log = std::function<void(const std::string&)>;

    RequestHandler(Backend& backend, Log log);

    /// Serves one request: the backend's answer or the failure's.
    HttpResponse Handle(std::string_view method, std::string_view path, std::string_view authorization,
                        std::string_view body) const;
    /// The answer to a request that cannot be served as it came (too large,
    /// too slow, malformed, too many connections): an error without an area,
    /// logged. The connection closes after it.
    HttpResponse Refuse(int status, ErrorKind kind, const std::string& message, std::string_view method = "-",
                        std::string_view path = "-") const;

private:
    void LogLine(std::string_view method, std::string_view path, int status, std::string_view kind,
                 std::string_view message) const;

    Backend& backend_;
    Log log_;
    std::unordered_map<std::string_view, const BackendEndpoint*> byPath_;
};

} // namespace server
