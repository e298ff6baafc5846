/*
 * Offers the authentication service on top of a transport and a session shared with the other
 * services. The state getters answer at once from that session, while the operations that return a
 * task go to the backend.
 */
#pragma once
// Authentication through the in-process backend.

#include "services/auth/AuthenticationService.hpp"
#include "services/inprocess/InProcessSession.hpp"
#include "services/inprocess/InProcessTransport.hpp"

namespace services {

class InProcessAuthentication : public AuthenticationService {
public:
    InProcessAuthentication(InProcessTransport transport, std::shared_ptr<InProcessSession> session);

    // These four getters make no backend call, so they show what the session held after its last
    // change.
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
    // The public provider methods supply the provider and the operation name; these two hold the
    // common steps.
    engine::Task<void> SignInWith(server::IdentityProvider provider, std::string operation, std::string credential);
    engine::Task<void> LinkWith(server::IdentityProvider provider, std::string operation, std::string credential);

    InProcessTransport transport_;
    // Shared ownership lets a callback copy the pointer and keep the session alive after this
    // object is gone.
    std::shared_ptr<InProcessSession> session_;
};

} // namespace services
