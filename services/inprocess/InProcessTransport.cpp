#include "services/inprocess/InProcessTransport.hpp"

#include <stdexcept>

namespace services {

InProcessTransport::InProcessTransport(std::shared_ptr<server::Backend> backend)
    : shared_(std::make_shared<Shared>()) {
    if (!backend) {
        throw std::invalid_argument("The in-process transport needs a backend.");
    }
    shared_->backend = std::move(backend);
}

} // namespace services
