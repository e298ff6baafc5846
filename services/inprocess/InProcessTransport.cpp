/*
 * Serves client requests by calling the backend's endpoint functions directly. Call runs Serve to
 * completion and wraps the finished reply, so the backend work is done before it returns. Serve
 * finds the endpoint by path, runs it with the request's token and body, and turns standard
 * exceptions into replies, so callers see failures as data.
 */
#include "services/inprocess/InProcessTransport.hpp"

#include "protocol/WireFormat.hpp"
#include "server/http/BackendEndpoints.hpp"
#include "services/core/ServiceException.hpp"

#include <stdexcept>
#include <string_view>
#include <unordered_map>

namespace services {
namespace {

// The map is built on first use and holds pointers to the entries from All(), which must therefore
// stay in place. If two entries shared a path, the first would win.
const server::BackendEndpoint* Served(std::string_view path) {
    static const std::unordered_map<std::string_view, const server::BackendEndpoint*> byPath = [] {
        std::unordered_map<std::string_view, const server::BackendEndpoint*> map;
        for (const server::BackendEndpoint& e : server::BackendEndpoints::All()) map.emplace(e.wire.path, &e);
        return map;
    }();
    auto found = byPath.find(path);
    return found == byPath.end() ? nullptr : found->second;
}

} // namespace

InProcessTransport::InProcessTransport(std::shared_ptr<server::Backend> backend) : backend_(std::move(backend)) {
    // Checked once here, so the other methods can dereference backend_ without testing it.
    if (!backend_) throw std::invalid_argument("The in-process transport needs a backend.");
}

std::shared_ptr<PendingReply> InProcessTransport::Call(const protocol::Endpoint& endpoint, Request request) {
    return PendingReply::Ready(Serve(endpoint, request));
}

Reply InProcessTransport::Serve(const protocol::Endpoint& endpoint, const Request& request) {
    const server::BackendEndpoint* served = Served(endpoint.path);
    if (!served) {
        return Reply::Failed(RequestFailedException::Unknown, "the backend serves no " + std::string(endpoint.path));
    }
    try {
        // A writer takes precedence over the handler. It yields JSON text, which is parsed here;
        // text that does not parse ends in the last catch as a failed request.
        if (served->writer) return Reply::Answer(nlohmann::json::parse(served->writer(*backend_, request.token, request.body)));
        return Reply::Answer(served->handler(*backend_, request.token, request.body));
    } catch (const server::BackendError& e) {
        return Reply::Error(e.Wire());
    } catch (const protocol::WireFormatError& e) {
        // A request the endpoint cannot read, refused as daylilyd refuses it.
        const std::string message = std::string("Bad request: ") + e.what() + ".";
        // Economy errors carry a reason of their own, so an unreadable purchase request becomes
        // InvalidArgument, while one for leaderboards becomes a Validation error with reason None.
        return Reply::Error(endpoint.area == protocol::ServiceArea::Economy
                                ? protocol::WireError::Economy(protocol::EconomyReason::InvalidArgument, message)
                                : protocol::WireError{endpoint.area, protocol::ErrorKind::Validation,
                                                      protocol::EconomyReason::None, message});
    } catch (const std::exception& e) {
        // Anything else is no service's own answer: a failed request.
        return Reply::Failed(RequestFailedException::Unknown, e.what());
    }
}

} // namespace services
