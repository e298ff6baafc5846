#pragma once
// daylilyd over HTTP as a transport: each request is POSTed to its endpoint's
// path with the session as a bearer token, on the connection's worker, and its
// reply completes there. The server's typed error bodies come back as the
// service's own failures; no answer at all (no server, a timeout, a lost
// connection, a gateway answering for a server that is away) is a failed
// request (NetworkError), the failure the game retries; an answer from
// something that is not daylilyd is a failed request too.
//
// Calls in flight hold the transport, and with it the connection, alive.

#include "services/core/Transport.hpp"
#include "services/http/HttpConnection.hpp"

#include <memory>

namespace services {

class HttpTransport : public Transport {
public:
    struct Settings {
        HttpConnection::Settings connection;
        /// Headless runs: the main thread waits for each answer when it sends
        /// the request, so a scripted run takes the same frames every time.
        bool waitForReplies = false;
    };

    /// Throws std::invalid_argument when the URL is not http:// or https:// with a host.
    explicit HttpTransport(Settings settings);

    std::shared_ptr<PendingReply> Call(const protocol::Endpoint& endpoint, Request request) override;

    /// What came back for an endpoint of this service, as a reply.
    static Reply Interpret(protocol::ServiceArea area, const HttpReply& reply);

private:
    HttpConnection connection_;
    bool waitForReplies_;
};

} // namespace services
