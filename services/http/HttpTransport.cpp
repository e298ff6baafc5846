#include "services/http/HttpTransport.hpp"

#include "services/inprocess/BackendErrors.hpp"

#include <fmt/format.h>

namespace services {
namespace {

using Json = nlohmann::json;
using server::ErrorKind;

/// The backend error a failed answer stands for, as the service would have
/// raised it. Answers from no endpoint of ours (a proxy, another program on
/// the port) are the request's failure, not a service's.
std::optional<server::BackendError> ErrorOfAnswer(std::optional<protocol::ServiceArea> area, const HttpReply& reply,
                                                  const Json& body) {
    if (std::optional<protocol::WireError> e = protocol::WireFormat::ErrorFrom(body)) {
        return server::BackendError(e->area, e->kind, e->message, e->reason);
    }
    if (!area) return std::nullopt;
    // The server refused the request before a service saw it (too large, not
    // JSON): that is the service's validation failure.
    if (reply.status == 400 || reply.status == 413) {
        std::string message = body.is_object() && body.contains("error") && body["error"].is_object()
                                  ? body["error"].value("message", "The server refused the request.")
                                  : "The server refused the request.";
        if (*area == protocol::ServiceArea::Economy) {
            return server::BackendError::Economy(server::EconomyReason::InvalidArgument, message);
        }
        return server::BackendError(*area, ErrorKind::Validation, message);
    }
    return std::nullopt;
}

} // namespace

HttpTransport::HttpTransport(Settings settings) : shared_(std::make_shared<Shared>(std::move(settings))) {}

void HttpTransport::Send(std::string path, Json body, std::string token) const {
    shared_->connection.Post(std::move(path), body.dump(), std::move(token));
}

void HttpTransport::Refuse(const std::string& operation, int code, const std::string& why) {
    throw RequestFailedException(code, fmt::format("{0}: {1}", operation, why));
}

void HttpTransport::CheckCanSend(const std::shared_ptr<Shared>&, std::optional<protocol::ServiceArea> area,
                                 const std::string& operation, bool ready, const FaultDecision& decision,
                                 bool needsSession, bool hasSession) {
    if (!ready) {
        throw RequestFailedException(RequestFailedException::ServicesNotInitialized,
                                     operation + " was called before the services were initialized.");
    }
    if (decision.failure) BackendErrors::ThrowInjected(area, *decision.failure, operation);
    if (needsSession && !hasSession) {
        throw RequestFailedException(RequestFailedException::Unauthorized, "The player is not signed in.");
    }
}

engine::Task<HttpTransport::Outcome> HttpTransport::Exchange(std::shared_ptr<Shared> shared,
                                                             std::optional<protocol::ServiceArea> area,
                                                             std::string operation, std::string path,
                                                             std::string body, std::string token) {
    std::shared_ptr<HttpCall> call = shared->connection.Post(std::move(path), std::move(body), std::move(token));
    if (shared->waitForReplies) {
        // Bounded by the connection's timeouts; a slack on top covers connecting.
        const auto& c = shared->connection.Config();
        call->WaitFor(c.connectTimeout + 2 * c.requestTimeout + std::chrono::seconds(1));
    }
    if (!call->Done()) {
        // Named, not a temporary: GCC 12 destroys temporaries of a co_await expression badly.
        engine::WaitUntil answered{[call] { return call->Done(); }};
        co_await answered;
    }
    co_return Interpret(area, operation, call->Reply());
}

HttpTransport::Outcome HttpTransport::Interpret(std::optional<protocol::ServiceArea> area, const std::string& operation,
                                                const HttpReply& reply) {
    Outcome out;
    try {
        if (!reply.answered) {
            Refuse(operation, RequestFailedException::NetworkError, "the server could not be reached (" + reply.failure + ").");
        }
        Json body = Json::parse(reply.body, nullptr, false);
        if (reply.status == 200) {
            if (body.is_discarded()) Refuse(operation, RequestFailedException::Unknown, "the server's answer is not JSON.");
            out.body = std::move(body);
            return out;
        }
        if (std::optional<server::BackendError> e = ErrorOfAnswer(area, reply, body)) {
            out.unauthorized = e->Kind() == ErrorKind::Unauthorized;
            BackendErrors::Throw(*e);
        }
        // Gateways answer 502-504 when the server behind them is away: as good as no answer.
        const bool away = reply.status == 502 || reply.status == 503 || reply.status == 504;
        Refuse(operation, away ? RequestFailedException::NetworkError : RequestFailedException::Unknown,
               fmt::format("the server answered HTTP {0}.", reply.status));
    } catch (...) {
        out.error = std::current_exception();
    }
    return out;
}

} // namespace services
