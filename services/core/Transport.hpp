#pragma once
// How the client services reach the backend: one request to one of its
// endpoints, with the caller's session token, answered by a reply that is in
// at once (the backend in this process) or comes later (daylilyd over the
// network). A transport only carries requests; the client services above it
// decide when each goes out, bind the session, renew it, inject faults and
// turn replies into results and typed failures, the same over every transport.

#include "protocol/Operations.hpp"
#include "services/core/PendingReply.hpp"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace services {

struct Request {
    /// A JSON object: the operation's fields.
    nlohmann::json body = nlohmann::json::object();
    /// The session the call is made in; empty for a sign-in.
    std::string token;
};

class Transport {
public:
    virtual ~Transport() = default;

    /// Sends the request to the endpoint. Never throws: whatever goes wrong
    /// is in the reply.
    virtual std::shared_ptr<PendingReply> Call(const protocol::Endpoint& endpoint, Request request) = 0;
};

} // namespace services
