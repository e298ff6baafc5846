/*
 * Guards the session against late answers by comparing the player or token a call started with to
 * the current one.
 */
#include "services/http/HttpSession.hpp"

namespace services {

void HttpSession::SetPlayerName(const std::string& forPlayer, std::optional<std::string> name) {
    if (signedIn_ && playerId_ == forPlayer) playerName_ = std::move(name);
}

std::optional<HttpSession::Binding> HttpSession::Bind() const {
    if (!signedIn_) return std::nullopt;
    return Binding{token_, playerId_, StoredSignIn()};
}

void HttpSession::Renewed(const Binding& bound, const protocol::SignInResult& result) {
    // If token A was replaced by B meanwhile, a renewal bound to A is dropped.
    if (!signedIn_ || token_ != bound.token || result.playerId != playerId_) return;
    Begin(result);
}

void HttpSession::Expired(const Binding& bound) {
    if (signedIn_ && token_ == bound.token) End(false);
}

} // namespace services
