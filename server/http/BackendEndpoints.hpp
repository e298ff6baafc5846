#pragma once
// The backend's operations as HTTP endpoints: one POST path per operation,
// a JSON object in and a JSON value out. The caller's session token comes from
// the request's bearer token; an empty token fails as any invalid one does.
// A handler throws BackendError for the backend's own failures and
// WireFormatError for a body with a missing or wrongly typed field.

#include "protocol/Operations.hpp"
#include "server/Backend.hpp"
#include "server/BackendError.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace server {

struct BackendEndpoint {
    using Handler = std::function<nlohmann::json(Backend&, const std::string& token, const nlohmann::json& body)>;
    /// An operation whose reply is written straight as JSON text (long lists).
    using Writer = std::function<std::string(Backend&, const std::string& token, const nlohmann::json& body)>;
    /// Its path, and the service whose errors its failures are.
    protocol::Endpoint wire;
    Handler handler;
    /// When set, used instead of handler.
    Writer writer = {};
};

class BackendEndpoints {
public:
    /// Every endpoint, in the order of the backend's interface.
    static const std::vector<BackendEndpoint>& All();
};

} // namespace server
