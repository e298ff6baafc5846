/*
 * Sends a function's name and JSON arguments to the server in one POST and hands back the "result"
 * field of the answer as plain JSON, leaving its meaning to the caller.
 */
#pragma once
// Cloud functions through daylilyd.

#include "services/cloudcode/CloudCodeService.hpp"
#include "services/http/HttpSession.hpp"
#include "services/http/HttpTransport.hpp"

namespace services {

class HttpCloudCode : public CloudCodeService {
public:
    HttpCloudCode(HttpTransport transport, std::shared_ptr<HttpSession> session)
        : transport_(std::move(transport)), session_(std::move(session)) {}

    engine::Task<nlohmann::json> CallEndpoint(std::string function, nlohmann::json arguments) override {
        // Calling "f" with {"a":1} sends {"name":"f","args":{"a":1}}. The decoder captures
        // nothing, so it does not depend on this object.
        return transport_.Call<nlohmann::json>(
            protocol::ServiceArea::CloudCode, "CloudCode.CallEndpoint", "/v1/functions/call",
            nlohmann::json{{"name", std::move(function)}, {"args", std::move(arguments)}}, session_,
            [](const nlohmann::json& j) { return protocol::WireFormat::Field(j, "result"); });
    }

private:
    HttpTransport transport_;
    std::shared_ptr<HttpSession> session_;
};

} // namespace services
