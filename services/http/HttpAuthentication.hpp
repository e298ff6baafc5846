/*
 * Offers sign-in, account linking and player names as tasks, and answers who is signed in straight
 * from the session without a request. The class keeps no sign-in state of its own: the session is
 * shared, so other services that hold the same one see the same player.
 */
#pragma once
// Authentication through daylilyd.

#include "protocol/IdentityProvider.hpp"
#include "services/auth/AuthenticationService.hpp"
#include "services/http/HttpSession.hpp"
#include "services/http/HttpTransport.hpp"

namespace services {

class HttpAuthentication : public AuthenticationService {
public:
    HttpAuthentication(HttpTransport transport, std::shared_ptr<HttpSession> session);

    // These four getters ask the session on each call and cache nothing here, so a change of
    // player shows at once.
    bool IsSignedIn() const override { return session_->IsSignedIn(); }
    bool SessionTokenExists() const override { return session_->HasStoredSignIn(); }
    std::string PlayerId() const override { return session_->PlayerId(); }
    std::optional<std::string> PlayerName() const override { return session_->PlayerName(); }

    engine::Task<void> SignInAnonymously() override;
    engine::Task<void> SignInWithGooglePlayGames(std::string serverCode) override;
    engine::Task<void> SignInWithApple(std::string identityToken) override;
    engine::Task<void> LinkWithGooglePlayGames(std::string serverCode) override;
    engine::Task<void> LinkWithApple(std::string identityToken) override;
    engine::Task<std::optional<std::string>> GetPlayerName() override;
    engine::Task<std::string> UpdatePlayerName(std::string name, RequestId requestId = {}) override;
    void SignOut(bool clearCredentials = false) override;

private:
    // Static, with the transport and session passed by value: there is no `this` to outlive, so a
    // sign-in still running does not depend on this object.
    static engine::Task<void> SignIn(HttpTransport transport, std::shared_ptr<HttpSession> session,
                                     std::string operation, std::string path, nlohmann::json body);
    engine::Task<void> LinkWith(protocol::IdentityProvider provider, std::string operation, std::string credential);

    HttpTransport transport_;
    std::shared_ptr<HttpSession> session_;
};

} // namespace services
