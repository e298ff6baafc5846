#include "services/inprocess/InProcessCloudCode.hpp"

namespace services {

engine::Task<nlohmann::json> InProcessCloudCode::CallEndpoint(std::string function, nlohmann::json arguments) {
    auto session = session_;
    return transport_.Call<nlohmann::json>(server::ServiceArea::CloudCode, "CloudCode.CallEndpoint",
                                           [session, function, arguments](server::Backend& backend) {
                                               return backend.CallFunction(session->Token(backend), function,
                                                                           arguments);
                                           });
}

} // namespace services
