/*
 * Passes a function name and JSON arguments to the backend and hands its JSON answer back
 * unchanged. The session is bound before the transport call, and the token is fetched inside the
 * callback, which owns copies of everything it uses.
 */
#include "services/inprocess/InProcessCloudCode.hpp"

namespace services {

engine::Task<nlohmann::json> InProcessCloudCode::CallEndpoint(std::string function, nlohmann::json arguments) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<nlohmann::json>(server::ServiceArea::CloudCode, "CloudCode.CallEndpoint",
                                           [session, bound, function, arguments](server::Backend& backend) {
                                               return backend.CallFunction(session->TokenFor(bound, backend), function,
                                                                           arguments);
                                           });
}

} // namespace services
