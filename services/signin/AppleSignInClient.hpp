#pragma once
// Sign in with Apple on the device, stood in for by the local identity
// provider: a login yields an Apple ID credential whose identity token the
// backend verifies. The provider's behaviour decides the outcome: Refuse ends
// the login with an error; ReturnNothing yields a credential that is not an
// Apple ID credential. Answers come on a later frame.

#include "engine/core/Task.hpp"
#include "server/auth/LocalIdentityProvider.hpp"

#include <chrono>
#include <memory>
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
    /// providerKey: the backend's Apple key setting.
    explicit AppleSignInClient(std::string providerKey);

    server::LocalIdentityProvider& Provider() { return shared_->provider; }
    void SetDelay(std::chrono::milliseconds delay) { shared_->delay = delay; }
    void SetSupported(bool supported) { shared_->supported = supported; }
    bool IsSupported() const { return shared_->supported; }

    /// Asks for the full name and e-mail scopes when told to; the stand-in has
    /// no name or address to give, so they only affect what is asked.
    engine::Task<AppleLoginResult> LoginWithAppleId(bool fullName, bool email);

private:
    struct Shared {
        explicit Shared(std::string key) : provider(server::IdentityProvider::Apple, std::move(key)) {}
        server::LocalIdentityProvider provider;
        std::chrono::milliseconds delay{0};
        bool supported = true;
    };
    static engine::Task<AppleLoginResult> DoLogin(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
};

} // namespace services
