#pragma once
// Google Play Games on the device: authenticate, then ask for a server-side
// access code that the backend verifies. Answers come on a later frame.

#include "engine/core/Task.hpp"

#include <string>
#include <string_view>

namespace services {

enum class SignInStatus { Success, InternalError, Canceled };

std::string_view ToString(SignInStatus status);

class GooglePlayGamesClient {
public:
    virtual ~GooglePlayGamesClient() = default;

    virtual void Activate() = 0;
    virtual bool IsActivated() const = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual engine::Task<SignInStatus> Authenticate() = 0;
    /// A server-side access code for the backend, or an empty text when there
    /// is none (not authenticated, or the provider handed out nothing). With
    /// forceRefresh every request yields a fresh code; without it the last
    /// code comes again.
    virtual engine::Task<std::string> RequestServerSideAccess(bool forceRefresh) = 0;
};

} // namespace services
