#pragma once
// Turns the backend library's errors, and faults injected for tests, into the
// services' typed exceptions.

#include "server/BackendError.hpp"
#include "services/core/FaultPlan.hpp"

#include <optional>
#include <string>

namespace services {

class BackendErrors {
public:
    [[noreturn]] static void Throw(const server::BackendError& error);
    /// area: the service the operation belongs to; none for starting the services.
    [[noreturn]] static void ThrowInjected(std::optional<server::ServiceArea> area, FaultKind kind,
                                           const std::string& operation);
};

} // namespace services
