#pragma once
// Failures of the authentication service itself.

#include "services/core/ServiceException.hpp"

namespace services {

enum class AuthenticationErrorCode {
    Unknown = 10000,
    /// The provider account already belongs to another player (or this player
    /// has another account of that provider).
    AccountAlreadyLinked = 10001,
    /// The provider's code or token was refused: forged, expired or used before.
    InvalidCredential = 10002,
    /// A parameter was refused (such as a display name).
    InvalidParameters = 10003,
    /// The call needs a signed-in player and there is none.
    NotSignedIn = 10004,
    RateLimited = 10005,
    /// A sign-in while a player is already signed in: sign out first.
    AlreadySignedIn = 10006,
};

class AuthenticationException : public ServiceException {
public:
    AuthenticationException(AuthenticationErrorCode code, const std::string& message)
        : ServiceException(int(code), message), code_(code) {}
    AuthenticationErrorCode Code() const { return code_; }

private:
    AuthenticationErrorCode code_;
};

} // namespace services
