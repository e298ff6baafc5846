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

std::string Digest(std::string_view secret) { return Sha256::Hex(Sha256::Hash(secret)); }

} // namespace

Accounts::Accounts(Database& db, const ServerClock& clock, AccountSettings settings)
    : db_(db), clock_(clock), settings_(std::move(settings)), tokens_(settings_.sessionSigningKey) {}

std::int64_t Accounts::CreatePlayer() {
    for (;;) {
        std::string publicId = SecureRandom::Alphanumeric(PlayerIdLength);
        auto q = db_.Prepare("INSERT OR IGNORE INTO players (public_id, display_name, created_at) VALUES (?, NULL, ?)");
        q->Bind(1, publicId).Bind(2, ToMillis(clock_.Now())).Run();
        if (db_.Changes() == 1) {
            return db_.LastInsertRowId();
        }
        // A collision of 20 random characters: draw again.
    }
}

std::string Accounts::PublicIdOf(std::int64_t playerKey) {
    auto q = db_.Prepare("SELECT public_id FROM players WHERE id = ?");
    q->Bind(1, playerKey);
    if (!q->Step()) {
        throw AuthError(ErrorKind::Failure, "The player record is missing.");
    }
    return q->Text(0);
}

std::string Accounts::NewResumeToken(std::int64_t playerKey) {
    std::string token = "r1." + Base64Url::Encode(SecureRandom::Bytes(32));
    auto q = db_.Prepare("INSERT INTO device_credentials (secret_hash, player, created_at) VALUES (?, ?, ?)");
    q->Bind(1, Digest(token)).Bind(2, playerKey).Bind(3, ToMillis(clock_.BaseNow())).Run();
    return token;
}

SignInResult Accounts::IssueSession(std::int64_t playerKey, std::string resumeToken, bool created) {
    SessionClaims claims;
    claims.sessionId = SecureRandom::Alphanumeric(24);
    claims.playerId = PublicIdOf(playerKey);
    claims.issuedAt = clock_.BaseNow();
    claims.expiresAt = claims.issuedAt + std::chrono::duration_cast<std::chrono::milliseconds>(settings_.sessionLifetime);
    auto q = db_.Prepare("INSERT INTO sessions (id, player, issued_at, expires_at) VALUES (?, ?, ?, ?)");
    q->Bind(1, claims.sessionId).Bind(2, playerKey).Bind(3, ToMillis(claims.issuedAt)).Bind(4, ToMillis(claims.expiresAt));
    q->Run();
    return SignInResult{claims.playerId, tokens_.Sign(claims), claims.expiresAt, std::move(resumeToken), created};
}

SignInResult Accounts::SignInAnonymously(const std::optional<std::string>& resumeToken) {
    if (resumeToken && resumeToken->size() > MaxResumeTokenLength) {
        throw AuthError(ErrorKind::Validation, "The stored sign-in is too long to be genuine.");
    }
    Transaction tx(db_);
    if (resumeToken && !resumeToken->empty()) {
        auto q = db_.Prepare("SELECT player FROM device_credentials WHERE secret_hash = ?");
        q->Bind(1, Digest(*resumeToken));
        if (q->Step()) {
            std::int64_t player = q->Int(0);
            SignInResult result = IssueSession(player, *resumeToken, false);
            tx.Commit();
            return result;
        }
    }
    std::int64_t player = CreatePlayer();
    SignInResult result = IssueSession(player, NewResumeToken(player), true);
    tx.Commit();
    return result;
}

std::string Accounts::VerifyAndSpend(IdentityProvider provider, std::string_view credential) {
    const std::string& key =
        provider == IdentityProvider::GooglePlayGames ? settings_.googlePlayGamesKey : settings_.appleKey;
    std::optional<VerifiedCredential> verified = ProviderCredentials::Verify(provider, key, credential, clock_.BaseNow());
    if (!verified) {
        throw AuthError(ErrorKind::InvalidCredential,
                        fmt::format("The {0} credential is not valid.", ProviderName(provider)));
    }
    // Spent in its own statement, outside the caller's transaction, so a refused
    // sign-in or link still uses the credential up.
    auto q = db_.Prepare("INSERT OR IGNORE INTO spent_credentials (digest, expires_at) VALUES (?, ?)");
    q->Bind(1, Digest(credential)).Bind(2, ToMillis(verified->expiresAt)).Run();
    if (db_.Changes() == 0) {
        throw AuthError(ErrorKind::InvalidCredential,
                        fmt::format("The {0} credential was already used.", ProviderName(provider)));
    }
    return verified->accountId;
}

SignInResult Accounts::SignInWithProvider(IdentityProvider provider, std::string_view credential) {
    std::string account = VerifyAndSpend(provider, credential);
    Transaction tx(db_);
    std::optional<std::int64_t> player;
    {
        auto q = db_.Prepare("SELECT player FROM identities WHERE provider = ? AND external_id = ?");
        q->Bind(1, ProviderName(provider)).Bind(2, account);
        if (q->Step()) {
            player = q->Int(0);
        }
    }
    bool created = false;
    if (!player) {
        player = CreatePlayer();
        created = true;
        auto q = db_.Prepare("INSERT INTO identities (provider, external_id, player, linked_at) VALUES (?, ?, ?, ?)");
        q->Bind(1, ProviderName(provider)).Bind(2, account).Bind(3, *player).Bind(4, ToMillis(clock_.Now())).Run();
    }
    SignInResult result = IssueSession(*player, NewResumeToken(*player), created);
    tx.Commit();
    return result;
}

void Accounts::Link(const Session& session, IdentityProvider provider, std::string_view credential) {
    std::string account = VerifyAndSpend(provider, credential);
    Transaction tx(db_);
    {
        auto q = db_.Prepare("SELECT player FROM identities WHERE provider = ? AND external_id = ?");
        q->Bind(1, ProviderName(provider)).Bind(2, account);
        if (q->Step()) {
            if (q->Int(0) == session.playerKey) {
                return; // Already linked to this player: nothing to change.
            }
            throw AuthError(ErrorKind::AlreadyLinked,
                            fmt::format("The {0} account is already linked to another player.", ProviderName(provider)));
        }
    }
    {
        auto q = db_.Prepare("SELECT 1 FROM identities WHERE player = ? AND provider = ?");
        q->Bind(1, session.playerKey).Bind(2, ProviderName(provider));
        if (q->Step()) {
            throw AuthError(ErrorKind::AlreadyLinked,
                            fmt::format("This player is already linked to another {0} account.", ProviderName(provider)));
        }
    }
    auto q = db_.Prepare("INSERT INTO identities (provider, external_id, player, linked_at) VALUES (?, ?, ?, ?)");
    q->Bind(1, ProviderName(provider)).Bind(2, account).Bind(3, session.playerKey).Bind(4, ToMillis(clock_.Now())).Run();
    tx.Commit();
}

Session Accounts::Authenticate(std::string_view token) {
    const TimePoint now = clock_.BaseNow();
    if (std::optional<Session> known = sessions_.Find(token, now)) return *known;
    std::optional<SessionClaims> claims = tokens_.Verify(token);
    if (!claims) {
        throw AuthError(ErrorKind::Unauthorized, "The session token is missing or not valid.");
    }
    if (claims->expiresAt <= now) {
        throw AuthError(ErrorKind::Unauthorized, "The session has expired.");
    }
    auto q = db_.Prepare(
        "SELECT s.player, s.revoked, p.public_id FROM sessions s JOIN players p ON p.id = s.player WHERE s.id = ?");
    q->Bind(1, claims->sessionId);
    if (!q->Step() || q->Int(1) != 0 || q->Text(2) != claims->playerId) {
        throw AuthError(ErrorKind::Unauthorized, "The session has ended.");
    }
    Session session{claims->sessionId, q->Int(0), claims->playerId};
    sessions_.Put(token, session, claims->expiresAt);
    return session;
}

void Accounts::SignOut(const Session& session) {
    sessions_.Forget(session.sessionId);
    auto q = db_.Prepare("UPDATE sessions SET revoked = 1 WHERE id = ?");
    q->Bind(1, session.sessionId).Run();
}

PlayerInfo Accounts::Info(const Session& session) {
    auto q = db_.Prepare("SELECT public_id, display_name FROM players WHERE id = ?");
    q->Bind(1, session.playerKey);
    if (!q->Step()) {
        throw AuthError(ErrorKind::Failure, "The player record is missing.");
    }
    return PlayerInfo{q->Text(0), q->OptionalText(1)};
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
    std::string stored = fmt::format("{0}#{1:04}", name, SecureRandom::Below(10000));
    auto q = db_.Prepare("UPDATE players SET display_name = ? WHERE id = ?");
    q->Bind(1, stored).Bind(2, session.playerKey).Run();
    return stored;
}

std::optional<std::int64_t> Accounts::PlayerKeyOf(std::string_view playerId) {
    auto q = db_.Prepare("SELECT id FROM players WHERE public_id = ?");
    q->Bind(1, playerId);
    if (!q->Step()) {
        return std::nullopt;
    }
    return q->Int(0);
}

void Accounts::Prune() {
    std::int64_t now = ToMillis(clock_.BaseNow());
    {
        auto q = db_.Prepare("DELETE FROM sessions WHERE expires_at <= ?");
        q->Bind(1, now).Run();
    }
    auto q = db_.Prepare("DELETE FROM spent_credentials WHERE expires_at <= ?");
    q->Bind(1, now).Run();
}

} // namespace server
