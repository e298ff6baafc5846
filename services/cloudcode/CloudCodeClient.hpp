/*
 * Sends a function's name and arguments as one CallEndpoint operation through the ServiceCaller
 * and returns the JSON the function answered.
 */
#pragma once
// Cloud functions over any transport (see ServiceCaller).

#include "services/cloudcode/CloudCodeService.hpp"
#include "services/core/ServiceCaller.hpp"

namespace services {

class CloudCodeClient : public CloudCodeService {
public:
    explicit CloudCodeClient(ServiceCaller caller) : caller_(std::move(caller)) {}

    engine::Task<nlohmann::json> CallEndpoint(std::string function, nlohmann::json arguments) override {
        // The reply wraps the function's answer in "result", and the reader returns that field
        // alone.
        return caller_.Call<nlohmann::json>(
            protocol::operations::CallEndpoint,
            nlohmann::json{{"name", std::move(function)}, {"args", std::move(arguments)}},
            [](const nlohmann::json& j) { return protocol::WireFormat::Field(j, "result"); });
    }

private:
    ServiceCaller caller_;
};

} // namespace services
