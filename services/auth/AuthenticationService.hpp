#pragma once
// Player authentication: anonymous sign-in (which comes back as the player
// whose sign-in the device keeps), sign-in and linking with Google Play Games
// (a server code) or Apple (an identity token), the display name, sign-out.
// Failures: AuthenticationException (AccountAlreadyLinked, InvalidCredential,
// ...) for the service's own, RequestFailedException otherwise.

#include "engine/core/Task.hpp"
#include "services/core/RequestId.hpp"

#include <optional>
#include <string>

namespace services {

class AuthenticationService {
public:
    virtual ~AuthenticationService() = default;

    virtual bool IsSignedIn() const = 0;
    /// Whether the device keeps a sign-in to come back to.
    virtual bool SessionTokenExists() const = 0;
    /// The signed-in player's id; empty when nobody is signed in.
    virtual std::string PlayerId() const = 0;
    /// The display name known from sign-in or the last name call ("Name#1234"),
    /// absent when the player has none or nobody is signed in.
    virtual std::optional<std::string> PlayerName() const = 0;

    virtual engine::Task<void> SignInAnonymously() = 0;
    virtual engine::Task<void> SignInWithGooglePlayGames(std::string serverCode) = 0;
    virtual engine::Task<void> SignInWithApple(std::string identityToken) = 0;
    virtual engine::Task<void> LinkWithGooglePlayGames(std::string serverCode) = 0;
    virtual engine::Task<void> LinkWithApple(std::string identityToken) = 0;

    /// Fetches the display name; absent when the player has none.
    virtual engine::Task<std::optional<std::string>> GetPlayerName() = 0;
    /// Stores the name; the service appends "#" and four digits and returns the result.
    /// A repeat of `requestId` answers the first name stored (see RequestId.hpp).
    virtual engine::Task<std::string> UpdatePlayerName(std::string name, RequestId requestId = {}) = 0;

    /// Signs out at once. The device keeps its sign-in unless clearCredentials.
    virtual void SignOut(bool clearCredentials = false) = 0;
};

} // namespace services
