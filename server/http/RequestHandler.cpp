/*
 * Takes one request from its path to a finished answer. Handle looks the path up in a table built
 * once by the constructor, checks and parses the body, and runs the endpoint with the bearer
 * token. Faults in the request are thrown as BackendError, so they share one catch with the
 * backend's own failures and get the same wire form. Refuse answers requests that were never
 * complete enough for Handle. Both are const and change no member, and both send their failures
 * through LogLine.
 */
#include "server/http/RequestHandler.hpp"

#include "protocol/WireFormat.hpp"
#include "server/http/JsonDepth.hpp"

#include <fmt/format.h>

namespace server {
namespace {

using Json = nlohmann::json;
using protocol::WireFormat;

constexpr std::size_t MaxJsonDepth = 64;
// Applies separately to the method, the path and the message of a line.
constexpr std::size_t MaxLoggedMessage = 300;

std::string BearerToken(std::string_view header) {
    constexpr std::string_view prefix = "Bearer ";
    // The prefix is matched exactly, including case. A missing header, another scheme or a bare
    // prefix gives an empty token, which is still passed to the endpoint.
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0) return {};
    return std::string(header.substr(prefix.size()));
}

/// One log line: no control characters (nothing a caller sends can forge a
/// line) and bounded in length.
std::string Printable(std::string_view text) {
    std::string out;
    for (char c : text.substr(0, MaxLoggedMessage)) out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
    if (text.size() > MaxLoggedMessage) out += "...";
    return out;
}

BackendError RequestValidation(ServiceArea area, const std::string& message) {
    // Economy errors also carry a reason, which the general constructor would leave out.
    if (area == ServiceArea::Economy) return BackendError::Economy(EconomyReason::InvalidArgument, message);
    return BackendError(area, ErrorKind::Validation, message);
}

// By default dump throws on text that is not UTF-8, and an error body can quote the caller's path,
// so bad bytes are replaced instead.
std::string Dump(const Json& j) { return j.dump(-1, ' ', false, Json::error_handler_t::replace); }

} // namespace

RequestHandler::RequestHandler(Backend& backend, Log log) : backend_(backend), log_(std::move(log)) {
    // The map holds views of the paths and pointers to the endpoints, so the table must outlive
    // this handler.
    for (const BackendEndpoint& endpoint : BackendEndpoints::All()) byPath_.emplace(endpoint.wire.path, &endpoint);
}

HttpResponse RequestHandler::Handle(std::string_view method, std::string_view path, std::string_view authorization,
                                    std::string_view body) const {
    auto found = byPath_.find(path);
    // A known path asked for with a method other than POST is also answered with 404.
    if (found == byPath_.end() || method != "POST") {
        // The path is the caller's text: the log says only that it named nothing.
        HttpResponse res{404, Dump(WireFormat::RequestError(ErrorKind::NotFound, "No such endpoint: " +
                                                                                     std::string(method) + " " +
                                                                                     std::string(path)))};
        LogLine(method, "(unknown path)", 404, ToString(ErrorKind::NotFound), "no such endpoint");
        return res;
    }
    const BackendEndpoint& endpoint = *found->second;
    try {
        Json request = Json::object();
        // An empty body counts as an empty object, so endpoints without fields need none sent.
        if (!body.empty()) {
            // Brackets nested 64 deep pass and the 65th is refused, before the parser builds
            // anything.
            if (!JsonDepth::AtMost(body, MaxJsonDepth)) {
                throw RequestValidation(endpoint.wire.area,
                                        fmt::format("The body is nested deeper than {0} levels.", MaxJsonDepth));
            }
            // With exceptions off, a syntax error comes back as a discarded value and becomes a
            // validation error below instead of reaching the general catch.
            request = Json::parse(body, nullptr, false);
            if (request.is_discarded()) throw RequestValidation(endpoint.wire.area, "The body is not valid JSON.");
        }
        if (!request.is_object()) throw RequestValidation(endpoint.wire.area, "The body must be a JSON object.");
        try {
            // A writer returns finished JSON text, so it is preferred over a handler, whose JSON
            // tree must still be dumped.
            if (endpoint.writer) return HttpResponse{200, endpoint.writer(backend_, BearerToken(authorization), request)};
            return HttpResponse{200, Dump(endpoint.handler(backend_, BearerToken(authorization), request))};
        } catch (const protocol::WireFormatError& e) {
            // Thrown from the inner try so that the outer BackendError catch turns it into the
            // answer and logs it.
            throw RequestValidation(endpoint.wire.area, std::string("Bad request: ") + e.what() + ".");
        }
    } catch (const BackendError& e) {
        HttpResponse res{WireFormat::StatusOf(e.Kind()), Dump(WireFormat::ToJson(e.Wire()))};
        // The log gets LogText, while the caller gets the fields of Wire.
        LogLine(method, path, res.status, fmt::format("{0} {1}", ToString(e.Area()), ToString(e.Kind())), e.LogText());
        return res;
    } catch (const std::exception& e) {
        // Not the backend's own answer: tell the caller nothing of the inside.
        BackendError failure(endpoint.wire.area, ErrorKind::Failure, "Internal server error.",
                             endpoint.wire.area == ServiceArea::Economy ? EconomyReason::Internal : EconomyReason::None);
        LogLine(method, path, 500, "Failure", e.what());
        return HttpResponse{500, Dump(WireFormat::ToJson(failure.Wire()))};
    }
}

HttpResponse RequestHandler::Refuse(int status, ErrorKind kind, const std::string& message, std::string_view method,
                                    std::string_view path) const {
    // A path that names no endpoint is logged as a dash, as it is the caller's own text.
    LogLine(method, byPath_.contains(path) ? path : std::string_view("-"), status, ToString(kind), message);
    return HttpResponse{status, Dump(WireFormat::RequestError(kind, message)), true};
}

void RequestHandler::LogLine(std::string_view method, std::string_view path, int status, std::string_view kind,
                             std::string_view message) const {
    if (!log_) return;
    log_(fmt::format("{0} {1} {2} {3}: {4}", Printable(method), Printable(path), status, kind, Printable(message)));
}

} // namespace server
