/*
 * Takes the signed-in player's id once and later compares it with a fresh reading, so a check
 * notices sign-ins made in between.
 */
#include "game/account/PlayerBinding.hpp"

#include "engine/core/Log.hpp"
#include "services/Services.hpp"

namespace game {
namespace {

/// The signed-in player's id; empty when nobody is signed in.
std::string SignedInPlayerId() {
    // Without a suite there is no service to ask, which counts as nobody signed in.
    if (!services::Services::HasSuite()) return {};
    services::AuthenticationService& auth = services::Services::Suite().Authentication();
    return auth.IsSignedIn() ? auth.PlayerId() : std::string();
}

} // namespace

PlayerBinding PlayerBinding::Current() { return PlayerBinding(SignedInPlayerId()); }

bool PlayerBinding::Lost(std::string_view operation) const {
    const std::string now = SignedInPlayerId();
    // Bound to "A", a reading of "A" or of nobody gives false and "B" gives true. A binding made
    // with nobody signed in holds an empty id, so any later player counts as another one;
    // RunWithRetry binds anew in that case.
    if (now.empty() || now == playerId_) return false;
    engine::Log::Warning("Stopped retrying {0}: another player is signed in than the one it was started for.",
                         operation);
    return true;
}

} // namespace game
