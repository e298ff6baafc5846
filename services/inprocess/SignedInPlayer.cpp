/*
 * Keeps the signed-in player's state in step with the sign-in stored on the device. Begin fills it
 * and End empties it, with the store touched only when needed.
 */
#include "services/inprocess/SignedInPlayer.hpp"

namespace services {

SignedInPlayer::SignedInPlayer(std::unique_ptr<SessionStore> store) : store_(std::move(store)) {
    if (!store_) store_ = std::make_unique<MemorySessionStore>();
}

std::optional<std::string> SignedInPlayer::StoredSignIn() const {
    // The outer optional says whether the store was read, the inner whether it held a sign-in, so
    // "none" is cached too.
    if (!storedCache_) storedCache_ = store_->Load();
    return *storedCache_;
}

void SignedInPlayer::Begin(const server::SignInResult& result) {
    signedIn_ = true;
    token_ = result.sessionToken;
    // Must come before playerId_ is overwritten; renewing the same player keeps the name.
    if (playerId_ != result.playerId) playerName_.reset();
    playerId_ = result.playerId;
    // Renewals that return the same resume token skip the write.
    if (StoredSignIn() != result.resumeToken) {
        store_->Save(result.resumeToken);
        storedCache_ = result.resumeToken;
    }
}

std::optional<std::string> SignedInPlayer::End(bool clearStoredSignIn) {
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

} // namespace services
