/*
 * Passes a press of either account button to the matching provider component, which does the
 * actual linking. Both actions work alike: find the component, log an error and stop if there is
 * none, else start its link.
 */
#include "game/account/AccountLinkButtons.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "game/account/AppleAuthenticator.hpp"
#include "game/account/GooglePlayGamesAuth.hpp"

namespace game {

std::string AccountLinkButtons::TypeName() const { return engine::RegisteredTypeName(*this); }

void AccountLinkButtons::LinkGoogleAccount() {
    // A reference that is already set wins. Otherwise the component found is stored, so later
    // presses need no search.
    if (!googlePlayGamesAuth) googlePlayGamesAuth = engine::FindObjectOfType<GooglePlayGamesAuth>(true);
    if (!googlePlayGamesAuth) {
        engine::Log::Error("No GooglePlayGamesAuth in the scene.");
        return;
    }
    googlePlayGamesAuth->LinkGoogleAccountButtonPress();
}

void AccountLinkButtons::LinkAppleAccount() {
    if (!appleAuthenticator) appleAuthenticator = engine::FindObjectOfType<AppleAuthenticator>(true);
    if (!appleAuthenticator) {
        engine::Log::Error("No AppleAuthenticator in the scene.");
        return;
    }
    appleAuthenticator->LinkAppleAccountButtonPress();
}

} // namespace game

// The names in quotes are what content binds to, so renaming one breaks scenes that use it.
DAYLILY_COMPONENT(game::AccountLinkButtons) {
    d.Field("googlePlayGamesAuth", &game::AccountLinkButtons::googlePlayGamesAuth);
    d.Field("appleAuthenticator", &game::AccountLinkButtons::appleAuthenticator);
    d.Action("LinkGoogleAccount", &game::AccountLinkButtons::LinkGoogleAccount);
    d.Action("LinkAppleAccount", &game::AccountLinkButtons::LinkAppleAccount);
}
