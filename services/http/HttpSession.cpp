#include "services/http/HttpSession.hpp"

namespace services {

HttpSession::HttpSession(std::unique_ptr<SessionStore> store) : store_(std::move(store)) {
    if (!store_) store_ = std::make_unique<MemorySessionStore>();
}

std::optional<std::string> HttpSession::StoredSignIn() const {
    if (!storedCache_) storedCache_ = store_->Load();
    return *storedCache_;
}

void HttpSession::SetPlayerName(const std::string& forPlayer, std::optional<std::string> name) {
    if (signedIn_ && playerId_ == forPlayer) playerName_ = std::move(name);
}

void HttpSession::Begin(const server::SignInResult& result) {
    signedIn_ = true;
    token_ = result.sessionToken;
    if (playerId_ != result.playerId) playerName_.reset();
    playerId_ = result.playerId;
    if (StoredSignIn() != result.resumeToken) {
        store_->Save(result.resumeToken);
        storedCache_ = result.resumeToken;
    }
}

std::optional<std::string> HttpSession::End(bool clearStoredSignIn) {
    std::optional<std::string> old;
    if (signedIn_) old = token_;
    signedIn_ = false;
    token_.clear();
    playerId_.clear();
    playerName_.reset();
    if (clearStoredSignIn) {
        store_->Clear();
        storedCache_ = std::optional<std::string>{};
    }
    return old;
}

std::optional<HttpSession::Binding> HttpSession::Bind() const {
    if (!signedIn_) return std::nullopt;
    return Binding{token_, playerId_, StoredSignIn()};
}

void HttpSession::Renewed(const Binding& bound, const server::SignInResult& result) {
    if (!signedIn_ || token_ != bound.token || result.playerId != playerId_) return;
    Begin(result);
}

void HttpSession::Expired(const Binding& bound) {
    if (signedIn_ && token_ == bound.token) End(false);
}

} // namespace services
