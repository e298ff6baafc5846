#pragma once
// Where game code finds the device's identity-provider clients (Google Play
// Games and Sign in with Apple). The app creates them with the keys its
// backend verifies and installs them once at start-up; tests install their
// own. Either may be missing (a device without that provider): callers treat
// a missing client as a login that yields no credential.

namespace services {

class GooglePlayGamesClient;
class AppleSignInClient;

class SignInProviders {
public:
    /// Not owned: the caller keeps them alive while installed (null uninstalls).
    static void Install(GooglePlayGamesClient* googlePlayGames, AppleSignInClient* appleSignIn) {
        googlePlayGames_ = googlePlayGames;
        appleSignIn_ = appleSignIn;
    }
    static GooglePlayGamesClient* GooglePlayGames() { return googlePlayGames_; }
    static AppleSignInClient* AppleSignIn() { return appleSignIn_; }

private:
    static inline GooglePlayGamesClient* googlePlayGames_ = nullptr;
    static inline AppleSignInClient* appleSignIn_ = nullptr;
};

} // namespace services
