#pragma once
// The settings menu's two sign-in buttons (AndroidLoginButton and
// AppleLoginButton) call these actions. The buttons sit inside the settings
// panel, which is switched off until opened, while the provider components
// must be awake from the start, so the components live elsewhere in the scene:
// the references when set, else the scene's one component of each type,
// looked up at the press.

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

#include <string>

namespace game {

class GooglePlayGamesAuth;
class AppleAuthenticator;

class AccountLinkButtons : public engine::Component {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    /// Optional; the scene's one component of the type when unset.
    engine::Ref<GooglePlayGamesAuth> googlePlayGamesAuth;
    engine::Ref<AppleAuthenticator> appleAuthenticator;

    /// Links the signed-in player with Google Play Games.
    void LinkGoogleAccount();
    /// Links the signed-in player with Apple.
    void LinkAppleAccount();
};

} // namespace game
