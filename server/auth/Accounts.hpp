#pragma once
// Players, sign-in, sessions, linked provider accounts and display names.
// A session token is issued at every sign-in and checked on every call; a
// device keeps a resume secret so an anonymous player comes back as itself.
// Credentials and secrets are never stored in the clear: only their digests.

#include "server/auth/AccountTypes.hpp"
#include "server/auth/IdentityProvider.hpp"
#include "server/auth/SessionCache.hpp"
#include "server/auth/SessionTokens.hpp"
#include "server/records/Storage.hpp"
#include "server/time/ServerClock.hpp"

#include <string>
#include <string_view>

namespace server {

struct AccountSettings {
    std::string sessionSigningKey;
    std::chrono::seconds sessionLifetime{};
    std::string googlePlayGamesKey;
    std::string appleKey;
    /// Keep the sessions of tokens checked lately in memory. Only for a
    /// storage no other server uses: a session another server signs out
    /// must end here too, so then every call reads the session's row.
    bool rememberSessions = true;
};

class Accounts {
public:
    Accounts(Storage& storage, const ServerClock& clock, AccountSettings settings);

    /// Resumes the player of the resume token when the backend knows it, else
    /// creates a new player.
    SignInResult SignInAnonymously(const std::optional<std::string>& resumeToken);
    /// Signs in as the player linked to the provider account, creating a player
    /// linked to it when there is none.
    SignInResult SignInWithProvider(IdentityProvider provider, std::string_view credential);
    /// Links the provider account to the calling player. AlreadyLinked when it
    /// belongs to another player, or the player has another account of that provider.
    void Link(const Session& session, IdentityProvider provider, std::string_view credential);

    /// The session of a token; Unauthorized unless it is genuine, unexpired and
    /// not signed out, and its player exists. A token checked lately is found
    /// in memory.
    Session Authenticate(std::string_view token);
    /// The session of a token checked lately and still valid, from memory
    /// alone (nothing when it must be checked in full). Safe from any thread,
    /// without the backend's lock.
    std::optional<Session> KnownSession(std::string_view token) const {
        if (!settings_.rememberSessions) return std::nullopt;
        return sessions_.Find(token, clock_.BaseNow());
    }
    /// Ends this session; the device's resume token stays valid.
    void SignOut(const Session& session);

    PlayerInfo Info(const Session& session);
    /// Stores name + "#" + four random digits and returns the stored name.
    std::string UpdateDisplayName(const Session& session, std::string_view name);
    /// The internal key of a public player id, when such a player exists.
    std::optional<std::int64_t> PlayerKeyOf(std::string_view playerId);

    /// Removes expired sessions and spent credentials that can no longer be replayed.
    void Prune();

private:
    std::int64_t CreatePlayer(Records& r);
    SignInResult IssueSession(Records& r, std::int64_t playerKey, std::string resumeToken, bool created);
    std::string NewResumeToken(Records& r, std::int64_t playerKey);
    std::string PublicIdOf(Records& r, std::int64_t playerKey);
    /// The provider account the credential names; InvalidCredential when it is
    /// not genuine, expired or already used (it is spent either way after this).
    std::string VerifyAndSpend(IdentityProvider provider, std::string_view credential);

    Storage& storage_;
    const ServerClock& clock_;
    AccountSettings settings_;
    SessionTokens tokens_;
    /// Sessions of tokens checked lately: a signed-in player's call reads no row.
    SessionCache sessions_;
};

} // namespace server
