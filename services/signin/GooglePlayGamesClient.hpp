#pragma once
// Google Play Games on the device, stood in for by the local identity provider:
// authenticate, then ask for a server-side access code that the backend
// verifies. The provider's behaviour decides the outcome: Refuse makes the
// authentication fail (Canceled); ReturnNothing lets it succeed and hands out
// no code. Answers come on a later frame.

#include "engine/core/Task.hpp"
#include "server/auth/LocalIdentityProvider.hpp"

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

namespace services {

enum class SignInStatus { Success, InternalError, Canceled };

std::string_view ToString(SignInStatus status);

class GooglePlayGamesClient {
public:
    /// providerKey: the backend's Google Play Games key setting.
    explicit GooglePlayGamesClient(std::string providerKey);

    /// Tests choose the account and the behaviour here.
    server::LocalIdentityProvider& Provider() { return shared_->provider; }
    void SetDelay(std::chrono::milliseconds delay) { shared_->delay = delay; }

    void Activate() { shared_->activated = true; }
    bool IsActivated() const { return shared_->activated; }
    bool IsAuthenticated() const { return shared_->authenticated; }
    engine::Task<SignInStatus> Authenticate();
    /// A server-side access code for the backend, or an empty text when there
    /// is none (not authenticated, or the provider handed out nothing). With
    /// forceRefresh every request yields a fresh code; without it the last
    /// code comes again.
    engine::Task<std::string> RequestServerSideAccess(bool forceRefresh);

private:
    struct Shared {
        explicit Shared(std::string key) : provider(server::IdentityProvider::GooglePlayGames, std::move(key)) {}
        server::LocalIdentityProvider provider;
        std::chrono::milliseconds delay{0};
        bool activated = false;
        bool authenticated = false;
        std::string lastCode;
    };
    static engine::Task<SignInStatus> DoAuthenticate(std::shared_ptr<Shared> shared);
    static engine::Task<std::string> DoRequest(std::shared_ptr<Shared> shared, bool forceRefresh);

    std::shared_ptr<Shared> shared_;
};

} // namespace services
