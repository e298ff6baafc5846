#pragma once
// Google Play Games for the sign-in gate and the settings buttons: the login
// (authenticate, then a fresh server-side access code), the service sign-in
// and link with that code, and the return to the save the account owns.
// The platform is activated when the component is created. A device without
// a Google Play Games client gets no code (the login fails).

#include "engine/content/RegisteredTypeName.hpp"
#include "game/account/ProviderAuthenticator.hpp"

#include <string>

namespace game {

class GooglePlayGamesAuth : public ProviderAuthenticator {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    /// Authenticates with Google Play Games and asks for a server-side access
    /// code with a forced refresh: the code, or an empty text on failure.
    engine::Task<std::string> LoginGooglePlayGames();
    /// Service sign-in with a code; writes the marker on success. Raises the
    /// service's failure.
    engine::Task<void> SignInWithGooglePlayGamesAsync(std::string authCode) {
        return SignInWithCredential(std::move(authCode));
    }
    /// Login, then service sign-in: true when signed in with Google Play Games.
    engine::Task<bool> SignInGooglePlayGames() { return LoginThenSignIn(); }
    /// Links the signed-in player; the outcome shows in a window.
    engine::Task<void> LinkWithGooglePlayGamesAsync(std::string authCode) {
        return LinkWithCredential(std::move(authCode));
    }
    /// Bound to the settings' Google Play Games button.
    void LinkGoogleAccountButtonPress() { PressLink(); }

    void Awake() override;

protected:
    engine::Task<std::string> Login() override { return LoginGooglePlayGames(); }
    engine::Task<void> ServiceSignIn(std::string credential) override;
    engine::Task<void> ServiceLink(std::string credential) override;
    const ProviderTexts& Texts() const override;
};

} // namespace game
