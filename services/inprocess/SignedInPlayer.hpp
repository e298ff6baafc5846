#pragma once
// What every transport's session keeps of the signed-in player: the session
// token, the player's id and name, and the device's stored sign-in (read once,
// then cached). Each transport adds how its calls bind and renew the session.

#include "server/auth/AccountTypes.hpp"
#include "services/inprocess/SessionStore.hpp"

#include <memory>
#include <optional>
#include <string>

namespace services {

class SignedInPlayer {
public:
    explicit SignedInPlayer(std::unique_ptr<SessionStore> store);

    bool IsSignedIn() const { return signedIn_; }
    bool HasStoredSignIn() const { return StoredSignIn().has_value(); }
    std::optional<std::string> StoredSignIn() const;
    const std::string& PlayerId() const { return playerId_; }
    const std::optional<std::string>& PlayerName() const { return playerName_; }

    /// Takes a sign-in's result and keeps its resume token on the device.
    void Begin(const server::SignInResult& result);
    /// Forgets the session; returns its token so the server can end it.
    std::optional<std::string> End(bool clearStoredSignIn);

protected:
    bool signedIn_ = false;
    std::string token_;
    std::string playerId_;
    std::optional<std::string> playerName_;

private:
    std::unique_ptr<SessionStore> store_;
    mutable std::optional<std::optional<std::string>> storedCache_;
};

} // namespace services
