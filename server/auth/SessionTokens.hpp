#pragma once
// Session tokens: "v1.<payload>.<signature>", the payload naming the session,
// the player and the validity window, signed with HMAC-SHA256 under the key
// from the backend's settings. Verify checks form and signature only; the
// caller checks expiry and that the session was not signed out.

#include "server/time/TimeTypes.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace server {

struct SessionClaims {
    std::string sessionId;
    std::string playerId;
    TimePoint issuedAt{};
    TimePoint expiresAt{};
};

class SessionTokens {
public:
    explicit SessionTokens(std::string signingKey);

    std::string Sign(const SessionClaims& claims) const;
    std::optional<SessionClaims> Verify(std::string_view token) const;

private:
    std::string key_;
};

} // namespace server
