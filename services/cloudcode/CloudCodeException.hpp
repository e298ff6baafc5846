#pragma once
// Failures of the cloud function service.

#include "services/core/ServiceException.hpp"

namespace services {

enum class CloudCodeErrorReason {
    Unknown = 40000,
    FunctionNotFound = 40001,
    Validation = 40002,
    RateLimited = 40003,
    /// The function ran and failed.
    ScriptError = 40004,
};

class CloudCodeException : public ServiceException {
public:
    CloudCodeException(CloudCodeErrorReason reason, const std::string& message)
        : ServiceException(int(reason), message), reason_(reason) {}
    CloudCodeErrorReason Reason() const { return reason_; }

private:
    CloudCodeErrorReason reason_;
};

} // namespace services
