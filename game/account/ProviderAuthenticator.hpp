#pragma once
// What the Google Play Games and Sign in with Apple components share: a
// provider login that yields a credential, the service sign-in and link with
// it, the linked-before marker on the device, the three windows that show a
// link's outcome, and the return to the save that a provider account owns.
// Each derived component supplies the login, the two service calls and its
// texts, and names the operations after its provider.
//
// A credential (server code, identity token) lives only for the one call that
// uses it: it is never stored and never logged. The device keeps only the
// marker, a fixed text that says the provider was used here before.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"

#include <string>
#include <string_view>

namespace game {

/// The log lines and the marker key that differ between the providers.
struct ProviderTexts {
    std::string_view markerKey;
    std::string_view emptyCredentialError;
    std::string_view successLine;
    /// Followed by the failure's message.
    std::string_view failureLine;
    std::string_view returnFailureError;
};

class ProviderAuthenticator : public engine::Component {
public:
    /// The text written under a marker key; only its being non-empty matters.
    static constexpr std::string_view MarkerValue = "linked";

    // Set in the scene; shown by switching them on.
    /// The provider account already belongs to another player (offers the return to its save).
    engine::Ref<engine::GameObject> MessageWindow;
    engine::Ref<engine::GameObject> SuccessfulLinkWindow;
    engine::Ref<engine::GameObject> FailedLinkWindow;

    /// Switches to the save that the provider account owns, then reloads the
    /// scene. The credential is obtained before the current player is signed
    /// out; on any failure the player stays (or is signed back) in and
    /// FailedLinkWindow is shown. Bound to a button.
    void SignInToExistingSave();
    /// Hides the three windows (their buttons call it).
    void CloseWindows();

    /// Whether the device has used the provider before (any non-empty text counts).
    bool HasMarker() const;

protected:
    /// The provider's login: the credential, or an empty text when there is none.
    virtual engine::Task<std::string> Login() = 0;
    virtual engine::Task<void> ServiceSignIn(std::string credential) = 0;
    virtual engine::Task<void> ServiceLink(std::string credential) = 0;
    virtual const ProviderTexts& Texts() const = 0;

    /// Service sign-in with a credential; on success the marker is written.
    /// Raises the service's failure.
    engine::Task<void> SignInWithCredential(std::string credential);
    /// Login, then service sign-in: true when a player is signed in with the provider.
    engine::Task<bool> LoginThenSignIn();
    /// Links the signed-in player; the outcome is shown in a window.
    engine::Task<void> LinkWithCredential(std::string credential);
    /// Login, then link (an empty credential only logs).
    void PressLink();

private:
    engine::Task<void> LinkAfterLogin();
    engine::Task<void> ReturnToExistingSave();
    void WriteMarker() const;
};

} // namespace game
