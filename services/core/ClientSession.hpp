#pragma once
// The signed-in player as the client services see it, over any transport: the
// session token, the player's id and name, and the device's stored sign-in
// (read once, then cached). A call binds the session when it is made; what
// comes back later changes the session only while the player it was made for
// is still the one signed in.

#include "protocol/AccountTypes.hpp"
#include "services/core/SessionStore.hpp"

#include <memory>
#include <optional>
#include <string>

namespace services {

class ClientSession {
public:
    explicit ClientSession(std::unique_ptr<SessionStore> store);

    bool IsSignedIn() const { return signedIn_; }
    bool HasStoredSignIn() const { return StoredSignIn().has_value(); }
    std::optional<std::string> StoredSignIn() const;
    const std::string& PlayerId() const { return playerId_; }
    const std::optional<std::string>& PlayerName() const { return playerName_; }

    /// Takes a sign-in's result and keeps its resume token on the device. The
    /// name is forgotten when the player is another one.
    void Begin(const protocol::SignInResult& result);
    /// Forgets the session; returns its token so the backend can end it.
    std::optional<std::string> End(bool clearStoredSignIn);
    /// Sets the name when `playerId` is the player signed in.
    void SetPlayerName(const std::string& playerId, std::optional<std::string> name);

    /// Who a call is made for, taken when the call is made (empty when nobody
    /// is signed in), so a call that waits still runs as that player when
    /// another has signed in meanwhile.
    struct Binding {
        std::string playerId;
        std::string token;
    };
    Binding Bind() const;
    /// Whether the player a call was made for is the one signed in now.
    bool Holds(const Binding& binding) const;
    /// The token a bound call runs with: the session's own while its player is
    /// still signed in (renewed meanwhile, perhaps), else the token it was made
    /// with, which the backend refuses once that session has ended. A call
    /// made while nobody was signed in fails with RequestFailedException
    /// (Unauthorized).
    std::string TokenFor(const Binding& binding) const;

private:
    std::unique_ptr<SessionStore> store_;
    mutable std::optional<std::optional<std::string>> storedCache_;
    bool signedIn_ = false;
    std::string token_;
    std::string playerId_;
    std::optional<std::string> playerName_;
};

} // namespace services
