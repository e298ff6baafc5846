/*
 * Constructs the backend's exceptions, from an explicit area and kind or from an economy reason.
 */
#include "server/BackendError.hpp"

namespace server {

BackendError::BackendError(ServiceArea area, ErrorKind kind, const std::string& message, EconomyReason reason)
    : std::runtime_error(message), area_(area), kind_(kind), reason_(reason) {}

BackendError BackendError::Economy(EconomyReason reason, const std::string& message) {
    // The wire type chooses area and kind for the reason, so that mapping isn't repeated here.
    const protocol::WireError wire = protocol::WireError::Economy(reason, message);
    return BackendError(wire.area, wire.kind, message, wire.reason);
}

} // namespace server
