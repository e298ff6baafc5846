/*
 * Signs players in, anonymously or through a provider, and checks, ends and prunes their sessions.
 * A sign-in finds or creates the player inside one storage write and finishes in IssueSession,
 * which stores a session row and signs a token naming it. Authenticate takes that token back, from
 * the memory cache when it can, otherwise by signature, expiry and row. Provider credentials are
 * spent in VerifyAndSpend before the sign-in or link write begins. Sessions and credentials are
 * timed by BaseNow, while player and identity rows are stamped with Now.
 */
#include "server/auth/Accounts.hpp"

#include "server/BackendError.hpp"
#include "server/auth/DisplayNameRule.hpp"
#include "server/auth/ProviderCredentials.hpp"
#include "server/crypto/Base64Url.hpp"
#include "server/crypto/SecureRandom.hpp"
#include "server/crypto/Sha256.hpp"
#include "server/util/TextRules.hpp"

#include <fmt/format.h>

namespace server {
namespace {

constexpr std::size_t PlayerIdLength = 20;
constexpr std::size_t MaxResumeTokenLength = 256;

BackendError AuthError(ErrorKind kind, const std::string& message) {
    return BackendError(ServiceArea::Authentication, kind, message);
}

// The same secret gives the same digest, so a presented token or credential can be looked up
// without the secret itself being stored.
std::string Digest(std::string_view secret) { return Sha256::Hex(Sha256::Hash(secret)); }

} // namespace

Accounts::Accounts(Storage& storage, const ServerClock& clock, AccountSettings settings)
    : storage_(storage), clock_(clock), settings_(std::move(settings)), tokens_(settings_.sessionSigningKey) {}

std::int64_t Accounts::CreatePlayer(Records& r) {
    for (;;) {
        if (std::optional<std::int64_t> player = r.AddPlayer(SecureRandom::Alphanumeric(PlayerIdLength), clock_.Now())) {
            return *player;
        }
        // A collision of 20 random characters: draw again.
    }
}

// Callers pass a key they have just found or created, so a missing row is a failure of the backend
// and not a mistake of the player.
std::string Accounts::PublicIdOf(Records& r, std::int64_t playerKey) {
    std::optional<PlayerRecord> player = r.Player(playerKey);
    if (!player) {
        throw AuthError(ErrorKind::Failure, "The player record is missing.");
    }
    return player->publicId;
}

// The plain token exists only in the returned value and cannot be recovered from the stored
// digest. The "r1." prefix is part of what is hashed, so the device must send the token back
// whole.
std::string Accounts::NewResumeToken(Records& r, std::int64_t playerKey) {
    std::string token = "r1." + Base64Url::Encode(SecureRandom::Bytes(32));
    r.AddDeviceCredential(Digest(token), playerKey, clock_.BaseNow());
    return token;
}

// Takes the caller's Records so that the session row belongs to the same write as a newly created
// player, identity or resume token. The row and the signed token carry the same id and expiry.
SignInResult Accounts::IssueSession(Records& r, std::int64_t playerKey, std::string resumeToken, bool created) {
    SessionClaims claims;
    claims.sessionId = SecureRandom::Alphanumeric(24);
    claims.playerId = PublicIdOf(r, playerKey);
    claims.issuedAt = clock_.BaseNow();
    // The lifetime is set in seconds and the claims count in milliseconds: 3600 seconds add
    // 3600000.
    claims.expiresAt = claims.issuedAt + std::chrono::duration_cast<std::chrono::milliseconds>(settings_.sessionLifetime);
    r.AddSession(claims.sessionId, playerKey, claims.issuedAt, claims.expiresAt);
    return SignInResult{claims.playerId, tokens_.Sign(claims), claims.expiresAt, std::move(resumeToken), created};
}

SignInResult Accounts::SignInAnonymously(const std::optional<std::string>& resumeToken) {
    // Checked first, so an oversized value costs neither a hash nor a storage write.
    if (resumeToken && resumeToken->size() > MaxResumeTokenLength) {
        throw AuthError(ErrorKind::Validation, "The stored sign-in is too long to be genuine.");
    }
    return storage_.Write([&](Records& r) {
        // An unknown or empty token is no error: it falls through to a new player with a new
        // token. A known token is handed back unchanged, so the device goes on using the one it
        // has.
        if (resumeToken && !resumeToken->empty()) {
            if (std::optional<std::int64_t> player = r.DeviceCredentialOwner(Digest(*resumeToken))) {
                return IssueSession(r, *player, *resumeToken, false);
            }
        }
        std::int64_t player = CreatePlayer(r);
        return IssueSession(r, player, NewResumeToken(r, player), true);
    });
}

std::string Accounts::VerifyAndSpend(IdentityProvider provider, std::string_view credential) {
    const std::string& key =
        provider == IdentityProvider::GooglePlayGames ? settings_.googlePlayGamesKey : settings_.appleKey;
    std::optional<VerifiedCredential> verified = ProviderCredentials::Verify(provider, key, credential, clock_.BaseNow());
    if (!verified) {
        throw AuthError(ErrorKind::InvalidCredential,
                        fmt::format("The {0} credential is not valid.", ProviderName(provider)));
    }
    // Spent in a transaction of its own, before the caller's, so a refused
    // sign-in or link still uses the credential up.
    const bool fresh = storage_.Write([&](Records& r) { return r.SpendCredential(Digest(credential), verified->expiresAt); });
    // When the same credential is presented twice, the second use ends here, even if the sign-in
    // or link that first spent it was refused.
    if (!fresh) {
        throw AuthError(ErrorKind::InvalidCredential,
                        fmt::format("The {0} credential was already used.", ProviderName(provider)));
    }
    return verified->accountId;
}

SignInResult Accounts::SignInWithProvider(IdentityProvider provider, std::string_view credential) {
    std::string account = VerifyAndSpend(provider, credential);
    return storage_.Write([&](Records& r) {
        std::optional<std::int64_t> player = r.IdentityOwner(ProviderName(provider), account);
        bool created = false;
        if (!player) {
            player = CreatePlayer(r);
            created = true;
            // Added in the same write as the player, so that the next sign-in with this account
            // finds this player instead of creating another.
            r.AddIdentity(ProviderName(provider), account, *player, clock_.Now());
        }
        // Every provider sign-in also gets a new resume token, with which the device can later
        // return through SignInAnonymously without the provider.
        return IssueSession(r, *player, NewResumeToken(r, *player), created);
    });
}

void Accounts::Link(const Session& session, IdentityProvider provider, std::string_view credential) {
    std::string account = VerifyAndSpend(provider, credential);
    storage_.Write([&](Records& r) {
        // The account's owner is looked up first so that repeating a link succeeds quietly. The
        // check after it is reached only when the account has no owner, so an identity found there
        // must be a different account of the same provider.
        if (std::optional<std::int64_t> owner = r.IdentityOwner(ProviderName(provider), account)) {
            if (*owner == session.playerKey) {
                return; // Already linked to this player: nothing to change.
            }
            throw AuthError(ErrorKind::AlreadyLinked,
                            fmt::format("The {0} account is already linked to another player.", ProviderName(provider)));
        }
        if (r.HasIdentity(session.playerKey, ProviderName(provider))) {
            throw AuthError(ErrorKind::AlreadyLinked,
                            fmt::format("This player is already linked to another {0} account.", ProviderName(provider)));
        }
        r.AddIdentity(ProviderName(provider), account, session.playerKey, clock_.Now());
    });
}

Session Accounts::Authenticate(std::string_view token) {
    const TimePoint now = clock_.BaseNow();
    // A hit skips both the signature check and the session row, which is why signing out must
    // clear the cache as well as revoke the row.
    if (std::optional<Session> known = KnownSession(token)) return *known;
    std::optional<SessionClaims> claims = tokens_.Verify(token);
    if (!claims) {
        throw AuthError(ErrorKind::Unauthorized, "The session token is missing or not valid.");
    }
    // The expiry instant itself is already too late: a token that expires exactly now is refused.
    if (claims->expiresAt <= now) {
        throw AuthError(ErrorKind::Unauthorized, "The session has expired.");
    }
    // A valid signature shows only that the token was issued; whether the session was signed out
    // since is known from its row alone.
    std::optional<SessionRecord> stored = storage_.Read([&](Records& r) { return r.Session(claims->sessionId); });
    if (!stored || stored->revoked || stored->publicId != claims->playerId) {
        throw AuthError(ErrorKind::Unauthorized, "The session has ended.");
    }
    // The internal player key comes from the row, since the token carries only the public id.
    Session session{claims->sessionId, stored->player, claims->playerId};
    if (settings_.rememberSessions) sessions_.Put(token, session, claims->expiresAt);
    return session;
}

void Accounts::SignOut(const Session& session) {
    sessions_.Forget(session.sessionId);
    storage_.Write([&](Records& r) { r.RevokeSession(session.sessionId); });
}

PlayerInfo Accounts::Info(const Session& session) {
    std::optional<PlayerRecord> player = storage_.Read([&](Records& r) { return r.Player(session.playerKey); });
    if (!player) {
        throw AuthError(ErrorKind::Failure, "The player record is missing.");
    }
    return PlayerInfo{player->publicId, player->displayName};
}

std::string Accounts::UpdateDisplayName(const Session& session, std::string_view name) {
    switch (DisplayNameRule::Check(name)) {
    case DisplayNameRule::Verdict::Valid: break;
    case DisplayNameRule::Verdict::NotPlainText:
        throw AuthError(ErrorKind::Validation, "A display name must be plain text: not blank, without control, "
                                               "direction or invisible characters.");
    case DisplayNameRule::Verdict::Length:
        throw AuthError(ErrorKind::Validation,
                        fmt::format("A display name has {0} to {1} characters.", DisplayNameRule::MinLength,
                                    DisplayNameRule::MaxLength));
    }
    // Below(10000) yields 0 to 9999, padded to four digits: "Ada" with 7 is stored as "Ada#0007".
    // The suffix is added after the check, so a stored name can be five characters longer than
    // MaxLength.
    std::string stored = fmt::format("{0}#{1:04}", name, SecureRandom::Below(10000));
    storage_.Write([&](Records& r) { r.SetDisplayName(session.playerKey, stored); });
    return stored;
}

std::optional<std::int64_t> Accounts::PlayerKeyOf(std::string_view playerId) {
    return storage_.Read([&](Records& r) { return r.PlayerKeyOf(playerId); });
}

void Accounts::Prune() {
    // Uses BaseNow because session expiries were computed from that clock.
    storage_.Write([&](Records& r) { r.PruneSignIns(clock_.BaseNow()); });
}

} // namespace server
