#pragma once
// Records of the authentication service, as the backend answers them and the
// wire carries them.

#include "protocol/TimeTypes.hpp"

#include <optional>
#include <string>

namespace protocol {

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

struct PlayerInfo {
    std::string playerId;
    /// The stored display name ("Name#1234"), absent until one is set.
    std::optional<std::string> displayName;
};

} // namespace protocol
