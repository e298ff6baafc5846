#pragma once
// Failures of the cloud key-value store itself, in three kinds: the request was
// refused as invalid, too many requests came too fast, or the store failed in
// another way. A failure that is not the store's own is a RequestFailedException.

#include "services/core/ServiceException.hpp"

namespace services {

enum class CloudSaveErrorReason { Validation, RateLimited, Other };

class CloudSaveException : public ServiceException {
public:
    CloudSaveErrorReason Reason() const { return reason_; }

protected:
    CloudSaveException(CloudSaveErrorReason reason, int code, const std::string& message)
        : ServiceException(code, message), reason_(reason) {}

private:
    CloudSaveErrorReason reason_;
};

class CloudSaveValidationException : public CloudSaveException {
public:
    explicit CloudSaveValidationException(const std::string& message)
        : CloudSaveException(CloudSaveErrorReason::Validation, 20001, message) {}
};

class CloudSaveRateLimitedException : public CloudSaveException {
public:
    explicit CloudSaveRateLimitedException(const std::string& message)
        : CloudSaveException(CloudSaveErrorReason::RateLimited, 20002, message) {}
};

/// Any other failure of the store.
class CloudSaveFailedException : public CloudSaveException {
public:
    explicit CloudSaveFailedException(const std::string& message)
        : CloudSaveException(CloudSaveErrorReason::Other, 20000, message) {}
};

} // namespace services
