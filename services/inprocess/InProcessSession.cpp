/*
 * Chooses the token each call runs with and renews the session shortly before it expires. Bind
 * records player and token when a call is made, and TokenFor later turns that record into a usable
 * token. Renewal signs in again with the stored sign-in and passes the result through Begin, as a
 * first sign-in does.
 */
#include "services/inprocess/InProcessSession.hpp"

#include "services/core/ServiceException.hpp"

namespace services {
namespace {
// Renew a little before the end, so a call never arrives with a token that
// expires on the way.
constexpr std::chrono::seconds RenewBefore{60};
} // namespace

// Hides the base's non-virtual Begin, so call it on this type; through a base reference the expiry
// would stay that of the previous token.
void InProcessSession::Begin(const server::SignInResult& result) {
    SignedInPlayer::Begin(result);
    expiresAt_ = result.expiresAt;
}

InProcessSession::Binding InProcessSession::Bind() const {
    if (!signedIn_) return {};
    return {playerId_, token_};
}

bool InProcessSession::Holds(const Binding& binding) const {
    // Compares players rather than tokens, so a binding still holds after its token has been
    // renewed.
    return signedIn_ && !binding.playerId.empty() && binding.playerId == playerId_;
}

std::string InProcessSession::TokenFor(const Binding& binding, server::Backend& backend) {
    if (binding.playerId.empty()) {
        throw RequestFailedException(RequestFailedException::Unauthorized, "The player is not signed in.");
    }
    return Holds(binding) ? Token(backend) : binding.token;
}

void InProcessSession::SetPlayerNameFor(const Binding& binding, std::optional<std::string> name) {
    if (Holds(binding)) SetPlayerName(std::move(name));
}

std::string InProcessSession::Token(server::Backend& backend) {
    if (!signedIn_) {
        throw RequestFailedException(RequestFailedException::Unauthorized, "The player is not signed in.");
    }
    // A token ending at 12:00:00 is renewed from 11:59:00 on, by the backend's clock.
    if (expiresAt_ - RenewBefore <= backend.Clock().BaseNow()) {
        std::optional<std::string> stored = StoredSignIn();
        std::optional<server::SignInResult> renewed;
        if (stored) renewed = backend.SignInAnonymously(stored);
        if (!renewed || renewed->playerId != playerId_) {
            // Ends the session but keeps the stored sign-in on the device.
            End(false);
            throw RequestFailedException(RequestFailedException::Unauthorized,
                                         "The session expired and could not be renewed; sign in again.");
        }
        Begin(*renewed);
    }
    return token_;
}

} // namespace services
