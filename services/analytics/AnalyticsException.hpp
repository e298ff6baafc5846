#pragma once
// Failures of the analytics service (a malformed event, or the events file
// could not be written).

#include "services/core/ServiceException.hpp"

namespace services {

enum class AnalyticsErrorReason { Unknown = 60000, Validation = 60001, RateLimited = 60002 };

class AnalyticsException : public ServiceException {
public:
    AnalyticsException(AnalyticsErrorReason reason, const std::string& message)
        : ServiceException(int(reason), message), reason_(reason) {}
    AnalyticsErrorReason Reason() const { return reason_; }

private:
    AnalyticsErrorReason reason_;
};

} // namespace services
