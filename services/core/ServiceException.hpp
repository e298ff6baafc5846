#pragma once
// Root of every hosted-service failure, and the failure that is no service's
// own: the request did not get through (network, a session that is not valid,
// services that were not started). Each service adds its own exception family
// (AuthenticationException, CloudSaveException, LeaderboardsException,
// CloudCodeException, EconomyException, AnalyticsException); catch those before
// RequestFailedException where the difference matters.

#include <stdexcept>
#include <string>

namespace services {

class ServiceException : public std::runtime_error {
public:
    ServiceException(int errorCode, const std::string& message) : std::runtime_error(message), errorCode_(errorCode) {}
    /// A stable number for logs.
    int ErrorCode() const { return errorCode_; }

private:
    int errorCode_;
};

class RequestFailedException : public ServiceException {
public:
    static constexpr int Unknown = 1000;
    static constexpr int NetworkError = 1001;
    /// The session is missing, expired or was signed out.
    static constexpr int Unauthorized = 1002;
    /// The services were not started (Initialize) before the call.
    static constexpr int ServicesNotInitialized = 1003;

    RequestFailedException(int errorCode, const std::string& message) : ServiceException(errorCode, message) {}
};

} // namespace services
