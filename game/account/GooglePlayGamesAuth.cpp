/*
 * Supplies the parts of the shared provider flow that belong to Google Play Games: the base class
 * decides when to log in, sign in, link or report, and calls back here for a credential, the two
 * service requests and the log texts. The platform client is looked up at each use and may be
 * null; the two service requests need the hosted services started first.
 */
#include "game/account/GooglePlayGamesAuth.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "game/account/AuthenticationManager.hpp"
#include "services/Services.hpp"
#include "services/signin/GooglePlayGamesClient.hpp"

namespace game {

std::string GooglePlayGamesAuth::TypeName() const { return engine::RegisteredTypeName(*this); }

namespace {

// Filled by position, so the order must follow the fields of ProviderTexts. The fourth text ends
// in a colon and a space because the failure's message is appended to it.
const ProviderTexts kTexts{
    AuthenticationManager::GooglePlayMarkerKey,
    "Authorization code is empty. Make sure the user is logged into Google Play Games.",
    "Google Play Games sign-in successful.",
    "Google Play Games sign-in failed: ",
    "Google Play Games sign-in and returning existing save failed.",
};

} // namespace

const ProviderTexts& GooglePlayGamesAuth::Texts() const { return kTexts; }

void GooglePlayGamesAuth::Awake() {
    if (services::GooglePlayGamesClient* client = services::Services::GooglePlayGames()) client->Activate();
}

engine::Task<std::string> GooglePlayGamesAuth::LoginGooglePlayGames() {
    services::GooglePlayGamesClient* client = services::Services::GooglePlayGames();
    // A missing client ends in the same empty text as a refused login, so callers have one test:
    // LoginThenSignIn then returns false without a service request.
    if (!client) {
        engine::Log::Warning("Google Play Games is not available on this device.");
        engine::Log::Error("Login with Google Play Games failed.");
        co_return std::string();
    }
    services::SignInStatus status = co_await client->Authenticate();
    if (status != services::SignInStatus::Success) {
        engine::Log::Error("Login with Google Play Games failed.");
        co_return std::string();
    }
    engine::Log::Info("Login with Google Play Games successful.");
    // The line above covers authentication alone. A failure raised while the code is fetched is
    // not turned into an empty text; it reaches whoever awaits the login.
    co_return co_await client->RequestServerSideAccess(true);
}

engine::Task<void> GooglePlayGamesAuth::ServiceSignIn(std::string credential) {
    return services::Services::Suite().Authentication().SignInWithGooglePlayGames(std::move(credential));
}

engine::Task<void> GooglePlayGamesAuth::ServiceLink(std::string credential) {
    return services::Services::Suite().Authentication().LinkWithGooglePlayGames(std::move(credential));
}

} // namespace game

DAYLILY_COMPONENT(game::GooglePlayGamesAuth) {
    // The windows and the last two actions are inherited from ProviderAuthenticator, but are
    // registered here under the concrete component.
    d.Field("MessageWindow", &game::GooglePlayGamesAuth::MessageWindow);
    d.Field("SuccessfulLinkWindow", &game::GooglePlayGamesAuth::SuccessfulLinkWindow);
    d.Field("FailedLinkWindow", &game::GooglePlayGamesAuth::FailedLinkWindow);
    d.Action("LinkGoogleAccountButtonPress", &game::GooglePlayGamesAuth::LinkGoogleAccountButtonPress);
    d.Action("SignInToExistingSave", &game::GooglePlayGamesAuth::SignInToExistingSave);
    d.Action("CloseWindows", &game::GooglePlayGamesAuth::CloseWindows);
}
