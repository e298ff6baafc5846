/*
 * Answers questions about the player at once from the caller's session, with no request, while
 * sign-in, linking and name calls return tasks that go through the same caller.
 */
#pragma once
// Authentication over any transport (see ServiceCaller).

#include "services/auth/AuthenticationService.hpp"
#include "services/core/ServiceCaller.hpp"

namespace services {

class AuthenticationClient : public AuthenticationService {
public:
    explicit AuthenticationClient(ServiceCaller caller) : caller_(std::move(caller)) {}

    bool IsSignedIn() const override { return caller_.Session().IsSignedIn(); }
    // Can be true while nobody is signed in: it asks about the device's stored sign-in, which the
    // session reads once and then caches.
    bool SessionTokenExists() const override { return caller_.Session().HasStoredSignIn(); }
    // Returned as a copy, so it stays as it was when a later sign-out clears the session's id.
    std::string PlayerId() const override { return caller_.Session().PlayerId(); }
    std::optional<std::string> PlayerName() const override { return caller_.Session().PlayerName(); }

    engine::Task<void> SignInAnonymously() override;
    engine::Task<void> SignInWithGooglePlayGames(std::string serverCode) override;
    engine::Task<void> SignInWithApple(std::string identityToken) override;
    engine::Task<void> LinkWithGooglePlayGames(std::string serverCode) override;
    engine::Task<void> LinkWithApple(std::string identityToken) override;
    engine::Task<std::optional<std::string>> GetPlayerName() override;
    engine::Task<std::string> UpdatePlayerName(std::string name, RequestId requestId = {}) override;
    void SignOut(bool clearCredentials = false) override { caller_.SignOut(clearCredentials); }

private:
    ServiceCaller caller_;
};

} // namespace services
