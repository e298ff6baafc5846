#pragma once
// Sign in with Apple stood in for by the backend's local identity provider:
// the identity token handed out is one the embedded backend verifies. The
// provider's behaviour decides the outcome: Refuse ends the login with an
// error; ReturnNothing yields a credential that is not an Apple ID credential.

#include "server/auth/LocalIdentityProvider.hpp"
#include "services/signin/AppleSignInClient.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace services {

class LocalAppleSignInClient : public AppleSignInClient {
public:
    /// providerKey: the backend's Apple key setting.
    explicit LocalAppleSignInClient(std::string providerKey);

    /// Tests choose the account and the behaviour here.
    server::LocalIdentityProvider& Provider() { return shared_->provider; }
    /// Signs in to the account kept in `file` from now on (stored there first
    /// when the file has none), so the device keeps one account across starts.
    void KeepAccountIn(const std::filesystem::path& file);
    void SetDelay(std::chrono::milliseconds delay) { shared_->delay = delay; }
    void SetSupported(bool supported) { shared_->supported = supported; }

    bool IsSupported() const override { return shared_->supported; }
    /// The stand-in has no name or address to give, so the scopes only affect what is asked.
    engine::Task<AppleLoginResult> LoginWithAppleId(bool fullName, bool email) override;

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
