#pragma once
// Turns the failures the backend sends, and the faults a plan injects, into
// the services' typed exceptions, the same for every transport.

#include "protocol/WireError.hpp"
#include "services/core/FaultPlan.hpp"

#include <optional>
#include <string_view>

namespace services {

class ServiceErrors {
public:
    [[noreturn]] static void Throw(const protocol::WireError& error);
    /// area: the service the operation belongs to; none for starting the services.
    [[noreturn]] static void ThrowInjected(std::optional<protocol::ServiceArea> area, FaultKind kind,
                                           std::string_view operation);
};

} // namespace services
