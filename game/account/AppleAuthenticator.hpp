#pragma once
// Sign in with Apple for the sign-in gate and the settings buttons: the login
// (an Apple ID credential asking for the full name and the e-mail address,
// whose identity token is the credential), the service sign-in and link with
// that token, and the return to the save the account owns.
//
// The Sign in with Apple facility is created when the component starts, if the
// device supports it, and by the first login otherwise. On a device that does
// not support it the login fails with the facility's error and yields no token.

#include "engine/content/RegisteredTypeName.hpp"
#include "game/account/ProviderAuthenticator.hpp"

#include <string>

namespace services {
class AppleSignInClient;
}

namespace game {

class AppleAuthenticator : public ProviderAuthenticator {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    /// Creates the Sign in with Apple facility.
    void Initialize();
    /// Logs in with an Apple ID: the identity token, or an empty text on failure.
    engine::Task<std::string> LoginToAppleAsync();
    /// Service sign-in with a token; writes the marker on success. Raises the
    /// service's failure.
    engine::Task<void> SignInWithAppleAsync(std::string idToken) { return SignInWithCredential(std::move(idToken)); }
    /// Login, then service sign-in: true when signed in with Apple.
    engine::Task<bool> SignInApple() { return LoginThenSignIn(); }
    /// Links the signed-in player; the outcome shows in a window.
    engine::Task<void> LinkWithAppleAsync(std::string idToken) { return LinkWithCredential(std::move(idToken)); }
    /// Bound to the settings' Apple button.
    void LinkAppleAccountButtonPress() { PressLink(); }

    void Start() override;

protected:
    engine::Task<std::string> Login() override { return LoginToAppleAsync(); }
    engine::Task<void> ServiceSignIn(std::string credential) override;
    engine::Task<void> ServiceLink(std::string credential) override;
    const ProviderTexts& Texts() const override;

private:
    /// The facility; the device's client, owned by the app.
    services::AppleSignInClient* appleAuthManager_ = nullptr;
};

} // namespace game
