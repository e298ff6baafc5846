#pragma once
// The signed-in player as the HTTP services see it: the session token, the
// player's id and name, and the device's stored sign-in. A call binds the
// session when it is made; what comes back later changes the session only if
// it is still the one the call was made for.

#include "server/auth/AccountTypes.hpp"
#include "services/inprocess/SessionStore.hpp"

#include <memory>
#include <optional>
#include <string>

namespace services {

class HttpSession {
public:
    /// The session a call was made for.
    struct Binding {
        std::string token;
        std::string playerId;
        /// The device's stored sign-in at the time: renews an expired token.
        std::optional<std::string> resumeToken;
    };

    explicit HttpSession(std::unique_ptr<SessionStore> store);

    bool IsSignedIn() const { return signedIn_; }
    bool HasStoredSignIn() const { return StoredSignIn().has_value(); }
    std::optional<std::string> StoredSignIn() const;
    const std::string& PlayerId() const { return playerId_; }
    const std::optional<std::string>& PlayerName() const { return playerName_; }
    /// Sets the name when the player is still the one it was read for.
    void SetPlayerName(const std::string& forPlayer, std::optional<std::string> name);

    /// Takes a sign-in's result and keeps its resume token on the device.
    void Begin(const server::SignInResult& result);
    /// Forgets the session; returns its token so the server can end it.
    std::optional<std::string> End(bool clearStoredSignIn);

    /// The session now; nothing when nobody is signed in.
    std::optional<Binding> Bind() const;
    /// A renewed token for the bound session, taken if that session is still current.
    void Renewed(const Binding& bound, const server::SignInResult& result);
    /// Ends the bound session (it could not be renewed) if it is still current.
    void Expired(const Binding& bound);

private:
    std::unique_ptr<SessionStore> store_;
    mutable std::optional<std::optional<std::string>> storedCache_;
    bool signedIn_ = false;
    std::string token_;
    std::string playerId_;
    std::optional<std::string> playerName_;
};

} // namespace services
