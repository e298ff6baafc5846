#pragma once
// Sign in with Apple on the device: a login yields an Apple ID credential
// whose identity token the backend verifies. Answers come on a later frame.

#include "engine/core/Task.hpp"

#include <optional>
#include <string>

namespace services {

struct AppleLoginResult {
    /// The error's text when the login failed.
    std::optional<std::string> Error;
    bool IsAppleIdCredential = false;
    /// The identity token, read as UTF-8 text; empty unless an Apple ID credential.
    std::string IdentityToken;
};

class AppleSignInClient {
public:
    virtual ~AppleSignInClient() = default;

    virtual bool IsSupported() const = 0;
    /// Asks for the full name and e-mail scopes when told to.
    virtual engine::Task<AppleLoginResult> LoginWithAppleId(bool fullName, bool email) = 0;
};

} // namespace services
