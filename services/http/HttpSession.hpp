#pragma once
// The signed-in player as the HTTP services see it: the session token, the
// player's id and name, and the device's stored sign-in. A call binds the
// session when it is made; what comes back later changes the session only if
// it is still the one the call was made for.

#include "services/inprocess/SignedInPlayer.hpp"

#include <memory>
#include <optional>
#include <string>

namespace services {

class HttpSession : public SignedInPlayer {
public:
    /// The session a call was made for.
    struct Binding {
        std::string token;
        std::string playerId;
        /// The device's stored sign-in at the time: renews an expired token.
        std::optional<std::string> resumeToken;
    };

    using SignedInPlayer::SignedInPlayer;

    /// Sets the name when the player is still the one it was read for.
    void SetPlayerName(const std::string& forPlayer, std::optional<std::string> name);

    /// The session now; nothing when nobody is signed in.
    std::optional<Binding> Bind() const;
    /// A renewed token for the bound session, taken if that session is still current.
    void Renewed(const Binding& bound, const protocol::SignInResult& result);
    /// Ends the bound session (it could not be renewed) if it is still current.
    void Expired(const Binding& bound);
};

} // namespace services
