#pragma once
// Google Play Games stood in for by the backend's local identity provider:
// the code handed out is one the embedded backend verifies. The provider's
// behaviour decides the outcome: Refuse makes the authentication fail
// (Canceled); ReturnNothing lets it succeed and hands out no code.

#include "server/auth/LocalIdentityProvider.hpp"
#include "services/signin/GooglePlayGamesClient.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace services {

class LocalGooglePlayGamesClient : public GooglePlayGamesClient {
public:
    /// providerKey: the backend's Google Play Games key setting.
    explicit LocalGooglePlayGamesClient(std::string providerKey);

    /// Tests choose the account and the behaviour here.
    server::LocalIdentityProvider& Provider() { return shared_->provider; }
    /// Signs in to the account kept in `file` from now on (stored there first
    /// when the file has none), so the device keeps one account across starts.
    void KeepAccountIn(const std::filesystem::path& file);
    void SetDelay(std::chrono::milliseconds delay) { shared_->delay = delay; }

    void Activate() override { shared_->activated = true; }
    bool IsActivated() const override { return shared_->activated; }
    bool IsAuthenticated() const override { return shared_->authenticated; }
    engine::Task<SignInStatus> Authenticate() override;
    engine::Task<std::string> RequestServerSideAccess(bool forceRefresh) override;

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
