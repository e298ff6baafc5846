#pragma once
// Records of the authentication service: the sign-in and the player's
// information as the wire carries them, and the verified session the backend
// keeps to itself.

#include "protocol/AccountTypes.hpp"

#include <cstdint>
#include <string>

namespace server {

using protocol::PlayerInfo;
using protocol::SignInResult;

/// A verified session: who is calling.
struct Session {
    std::string sessionId;
    std::int64_t playerKey = 0;
    std::string playerId;
};

} // namespace server
