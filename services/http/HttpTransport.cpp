#include "services/http/HttpTransport.hpp"

#include "protocol/WireFormat.hpp"
#include "services/core/ServiceException.hpp"

#include <fmt/format.h>

namespace services {
namespace {

using Json = nlohmann::json;
using protocol::ErrorKind;
using protocol::ServiceArea;

/// The service's failure an answer stands for. Answers from no endpoint of
/// ours (a proxy, another program on the port) are the request's failure, not
/// a service's.
std::optional<protocol::WireError> ErrorOfAnswer(ServiceArea area, const HttpReply& reply, const Json& body) {
    if (std::optional<protocol::WireError> e = protocol::WireFormat::ErrorFrom(body)) return e;
    // The server refused the request before a service saw it (too large, not
    // JSON): that is the service's validation failure.
    if (reply.status == 400 || reply.status == 413) {
        std::string message = body.is_object() && body.contains("error") && body["error"].is_object()
                                  ? body["error"].value("message", "The server refused the request.")
                                  : "The server refused the request.";
        if (area == ServiceArea::Economy) {
            return protocol::WireError::Economy(protocol::EconomyReason::InvalidArgument, std::move(message));
        }
        return protocol::WireError{area, ErrorKind::Validation, protocol::EconomyReason::None, std::move(message)};
    }
    return std::nullopt;
}

} // namespace

HttpTransport::HttpTransport(Settings settings)
    : connection_(std::move(settings.connection)), waitForReplies_(settings.waitForReplies) {}

std::shared_ptr<PendingReply> HttpTransport::Call(const protocol::Endpoint& endpoint, Request request) {
    auto pending = std::make_shared<PendingReply>();
    const ServiceArea area = endpoint.area;
    connection_.Post(std::string(endpoint.path), request.body.dump(-1, ' ', false, Json::error_handler_t::replace),
                     std::move(request.token),
                     [pending, area](HttpReply reply) { pending->Complete(Interpret(area, reply)); });
    if (waitForReplies_) {
        // Bounded by the connection's timeouts; a slack on top covers connecting.
        const HttpConnection::Settings& c = connection_.Config();
        pending->WaitFor(c.connectTimeout + 2 * c.requestTimeout + std::chrono::seconds(1));
    }
    return pending;
}

Reply HttpTransport::Interpret(ServiceArea area, const HttpReply& reply) {
    if (!reply.answered) {
        return Reply::Failed(RequestFailedException::NetworkError,
                             "the server could not be reached (" + reply.failure + ").");
    }
    Json body = Json::parse(reply.body, nullptr, false);
    if (reply.status == 200) {
        if (body.is_discarded()) return Reply::Failed(RequestFailedException::Unknown, "the server's answer is not JSON.");
        return Reply::Answer(std::move(body));
    }
    if (std::optional<protocol::WireError> e = ErrorOfAnswer(area, reply, body)) return Reply::Error(std::move(*e));
    // Gateways answer 502-504 when the server behind them is away: as good as no answer.
    const bool away = reply.status == 502 || reply.status == 503 || reply.status == 504;
    return Reply::Failed(away ? RequestFailedException::NetworkError : RequestFailedException::Unknown,
                         fmt::format("the server answered HTTP {0}.", reply.status));
}

} // namespace services
