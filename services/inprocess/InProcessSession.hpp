#pragma once
// The signed-in player as the in-process services see it: the session token
// for calls, the player's id and name, and the device's stored sign-in. A token
// that has expired is renewed through the stored sign-in before a call.

#include "server/Backend.hpp"
#include "services/inprocess/SignedInPlayer.hpp"

#include <memory>
#include <optional>
#include <string>

namespace services {

class InProcessSession : public SignedInPlayer {
public:
    using SignedInPlayer::SignedInPlayer;

    void SetPlayerName(std::optional<std::string> name) { playerName_ = std::move(name); }

    /// Takes a sign-in's result, and when its token expires.
    void Begin(const server::SignInResult& result);
    /// Who a call is made for, taken when the call is made (empty when nobody
    /// is signed in), so a call that waits on the network still runs as that
    /// player when another has signed in meanwhile.
    struct Binding {
        std::string playerId;
        std::string token;
    };
    Binding Bind() const;
    /// Whether the player a call was made for is the one signed in now.
    bool Holds(const Binding& binding) const;
    /// The token a bound call runs with: the session's own (renewed when due)
    /// while its player is still signed in, else the token it was made with,
    /// which the backend refuses once that session has ended. A call made
    /// while nobody was signed in fails with RequestFailedException (Unauthorized).
    std::string TokenFor(const Binding& binding, server::Backend& backend);
    /// Sets the name when the bound player is the one signed in.
    void SetPlayerNameFor(const Binding& binding, std::optional<std::string> name);

private:
    /// The signed-in player's token, renewed when due.
    std::string Token(server::Backend& backend);

    server::TimePoint expiresAt_{};
};

} // namespace services
