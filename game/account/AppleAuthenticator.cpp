/*
 * Supplies the Apple-specific steps of the shared provider flow: getting an identity token from
 * the device, and handing it to the authentication service to sign in or to link. The base class
 * drives these steps through the Login, ServiceSignIn, ServiceLink and Texts overrides.
 */
#include "game/account/AppleAuthenticator.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/account/AuthenticationManager.hpp"
#include "services/Services.hpp"
#include "services/signin/AppleSignInClient.hpp"

namespace game {

std::string AppleAuthenticator::TypeName() const { return engine::RegisteredTypeName(*this); }

namespace {

// Filled by position, so the order must match the fields of ProviderTexts.
const ProviderTexts kTexts{
    AuthenticationManager::AppleMarkerKey,
    "Authorization code is empty. Make sure the user is logged into Apple.",
    "Apple sign-in successful.",
    "Apple sign-in failed: ",
    "Apple sign-in and returning existing save failed.",
};

} // namespace

const ProviderTexts& AppleAuthenticator::Texts() const { return kTexts; }

// Borrows the app's client and may leave the pointer null, which the login checks for.
void AppleAuthenticator::Initialize() { appleAuthManager_ = services::Services::AppleSignIn(); }

void AppleAuthenticator::Start() {
    services::AppleSignInClient* client = services::Services::AppleSignIn();
    // On an unsupported device the pointer stays null, and the first login tries again.
    if (client && client->IsSupported()) Initialize();
}

// Every failure is logged here and ends in an empty token, so callers test for empty text rather
// than expect an exception from these checks.
engine::Task<std::string> AppleAuthenticator::LoginToAppleAsync() {
    if (!appleAuthManager_) Initialize();
    if (!appleAuthManager_) {
        engine::Log::Error("Sign-in with Apple error. Message: Sign in with Apple is not available on this device.");
        co_return std::string();
    }
    // The two flags ask for the full name and the e-mail address.
    services::AppleLoginResult result = co_await appleAuthManager_->LoginWithAppleId(true, true);
    if (result.Error) {
        engine::Log::Error("Sign-in with Apple error. Message: {0}", *result.Error);
        co_return std::string();
    }
    if (!result.IsAppleIdCredential) {
        engine::Log::Error("Sign-in with Apple error. Message: appleIDCredential is null");
        co_return std::string();
    }
    // A member of a local is not moved implicitly on return, so the move is spelled out to spare a
    // copy.
    co_return std::move(result.IdentityToken);
}

// Not a coroutine: it returns the service's own task, so a failure in it reaches whoever awaits
// that task.
engine::Task<void> AppleAuthenticator::ServiceSignIn(std::string credential) {
    return services::Services::Suite().Authentication().SignInWithApple(std::move(credential));
}

engine::Task<void> AppleAuthenticator::ServiceLink(std::string credential) {
    return services::Services::Suite().Authentication().LinkWithApple(std::move(credential));
}

} // namespace game

DAYLILY_COMPONENT(game::AppleAuthenticator) {
    d.Field("MessageWindow", &game::AppleAuthenticator::MessageWindow);
    d.Field("SuccessfulLinkWindow", &game::AppleAuthenticator::SuccessfulLinkWindow);
    d.Field("FailedLinkWindow", &game::AppleAuthenticator::FailedLinkWindow);
    d.Action("LinkAppleAccountButtonPress", &game::AppleAuthenticator::LinkAppleAccountButtonPress);
    d.Action("SignInToExistingSave", &game::AppleAuthenticator::SignInToExistingSave);
    d.Action("CloseWindows", &game::AppleAuthenticator::CloseWindows);
}
