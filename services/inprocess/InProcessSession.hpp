#pragma once
// The signed-in player as the in-process services see it: the session token
// for calls, the player's id and name, and the device's stored sign-in. A token
// that has expired is renewed through the stored sign-in before a call.

#include "server/Backend.hpp"
#include "services/inprocess/SessionStore.hpp"

#include <memory>
#include <optional>
#include <string>

namespace services {

class InProcessSession {
public:
    explicit InProcessSession(std::unique_ptr<SessionStore> store);

    bool IsSignedIn() const { return signedIn_; }
    bool HasStoredSignIn() const;
    std::optional<std::string> StoredSignIn() const;
    const std::string& PlayerId() const { return playerId_; }
    const std::optional<std::string>& PlayerName() const { return playerName_; }
    void SetPlayerName(std::optional<std::string> name) { playerName_ = std::move(name); }

    /// Takes a sign-in's result and keeps its resume token on the device.
    void Begin(const server::SignInResult& result);
    /// Forgets the session; returns its token so the backend can end it.
    std::optional<std::string> End(bool clearStoredSignIn);
    /// The token for a call; RequestFailedException (Unauthorized) when nobody is signed in.
    std::string Token(server::Backend& backend);

private:
    std::unique_ptr<SessionStore> store_;
    mutable std::optional<std::optional<std::string>> storedCache_;
    bool signedIn_ = false;
    std::string token_;
    server::TimePoint expiresAt_{};
    std::string playerId_;
    std::optional<std::string> playerName_;
};

} // namespace services
