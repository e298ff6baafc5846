#pragma once
// The backend library in this process as a transport: each request is served
// at once by the endpoint daylilyd would serve it with, from the JSON the
// client services send, with no network between. The client services make it
// behave like one (later frames, latency, faults; see ServiceCaller).
//
// Calls in flight hold the backend alive, so the transport may go first.

#include "server/Backend.hpp"
#include "services/core/Transport.hpp"

#include <memory>

namespace services {

class InProcessTransport : public Transport {
public:
    /// Throws std::invalid_argument without a backend.
    explicit InProcessTransport(std::shared_ptr<server::Backend> backend);

    std::shared_ptr<PendingReply> Call(const protocol::Endpoint& endpoint, Request request) override;
    /// The same reply, served now.
    Reply Serve(const protocol::Endpoint& endpoint, const Request& request);

    server::Backend& Backend() const { return *backend_; }

private:
    std::shared_ptr<server::Backend> backend_;
};

} // namespace services
