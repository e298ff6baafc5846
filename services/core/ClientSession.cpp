/*
 * Holds who is signed in and keeps late replies from changing it. Begin sets the session and End
 * wipes it; Bind takes a snapshot that Holds and TokenFor later compare with the current player by
 * id, not by token, so a renewed token still counts as the same player.
 */
#include "services/core/ClientSession.hpp"

#include "services/core/ServiceException.hpp"

namespace services {

ClientSession::ClientSession(std::unique_ptr<SessionStore> store) : store_(std::move(store)) {
    if (!store_) store_ = std::make_unique<MemorySessionStore>();
}

std::optional<std::string> ClientSession::StoredSignIn() const {
    // The outer optional says whether the store was read, the inner whether it held a sign-in; a
    // read that found none is cached too.
    if (!storedCache_) storedCache_ = store_->Load();
    return *storedCache_;
}

void ClientSession::Begin(const protocol::SignInResult& result) {
    signedIn_ = true;
    token_ = result.sessionToken;
    // Must run before playerId_ is overwritten, or the ids would always match.
    if (playerId_ != result.playerId) playerName_.reset();
    playerId_ = result.playerId;
    if (StoredSignIn() != result.resumeToken) {
        store_->Save(result.resumeToken);
        storedCache_ = result.resumeToken;
    }
}

std::optional<std::string> ClientSession::End(bool clearStoredSignIn) {
    std::optional<std::string> old;
    if (signedIn_) old = token_;
    signedIn_ = false;
    token_.clear();
    playerId_.clear();
    playerName_.reset();
    if (clearStoredSignIn) {
        store_->Clear();
        // Records "known to be absent"; a bare nullopt would empty the outer optional and cause
        // another store read.
        storedCache_ = std::optional<std::string>{};
    }
    return old;
}

void ClientSession::SetPlayerName(const std::string& playerId, std::optional<std::string> name) {
    if (signedIn_ && !playerId.empty() && playerId == playerId_) playerName_ = std::move(name);
}

ClientSession::Binding ClientSession::Bind() const {
    if (!signedIn_) return {};
    return {playerId_, token_};
}

bool ClientSession::Holds(const Binding& binding) const {
    return signedIn_ && !binding.playerId.empty() && binding.playerId == playerId_;
}

std::string ClientSession::TokenFor(const Binding& binding) const {
    if (binding.playerId.empty()) {
        throw RequestFailedException(RequestFailedException::Unauthorized, "The player is not signed in.");
    }
    return Holds(binding) ? token_ : binding.token;
}

} // namespace services
