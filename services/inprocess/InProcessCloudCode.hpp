/*
 * Declares the cloud code service that runs functions on the in-process backend.
 */
#pragma once
// Cloud functions through the in-process backend.

#include "services/cloudcode/CloudCodeService.hpp"
#include "services/inprocess/InProcessSession.hpp"
#include "services/inprocess/InProcessTransport.hpp"

namespace services {

// Every function shares one operation name, "CloudCode.CallEndpoint", so the transport cannot tell
// them apart by it.
class InProcessCloudCode : public CloudCodeService {
public:
    InProcessCloudCode(InProcessTransport transport, std::shared_ptr<InProcessSession> session)
        : transport_(std::move(transport)), session_(std::move(session)) {}

    engine::Task<nlohmann::json> CallEndpoint(std::string function, nlohmann::json arguments) override;

private:
    InProcessTransport transport_;
    // Callbacks hold copies of this pointer, so the session outlives a pending call.
    std::shared_ptr<InProcessSession> session_;
};

} // namespace services
