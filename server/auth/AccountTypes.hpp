#pragma once
// Records of the authentication service.

#include "server/time/TimeTypes.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace server {

struct SignInResult {
    std::string playerId;
    /// Passed with every later call; expires after the session lifetime.
    std::string sessionToken;
    TimePoint expiresAt{};
    /// The device's long-lived secret: kept on the device and handed to the next
    /// anonymous sign-in to come back as the same player. Shown only here; the
    /// backend keeps only its digest.
    std::string resumeToken;
    /// True when this sign-in made a new player.
    bool createdPlayer = false;
};

/// A verified session: who is calling.
struct Session {
    std::string sessionId;
    std::int64_t playerKey = 0;
    std::string playerId;
};

struct PlayerInfo {
    std::string playerId;
    /// The stored display name ("Name#1234"), absent until one is set.
    std::optional<std::string> displayName;
};

} // namespace server
