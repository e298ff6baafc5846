#include "server/postgres/PostgresRecords.hpp"

#include "server/records/StorageError.hpp"

#include <pqxx/pqxx>

#include <utility>

namespace server {
namespace {

struct PreparedStatement {
    const char* name;
    const char* sql;
};

// Every statement, by the name it is prepared under on each connection.
constexpr PreparedStatement Statements[] = {
    {"player_add", "INSERT INTO players (public_id, display_name, created_at) VALUES ($1, NULL, $2) "
                   "ON CONFLICT (public_id) DO NOTHING RETURNING id"},
    {"player", "SELECT public_id, display_name FROM players WHERE id = $1"},
    {"players", "SELECT id, public_id, display_name FROM players WHERE id = ANY ($1::bigint[])"},
    {"player_key", "SELECT id FROM players WHERE public_id = $1"},
    {"player_name", "UPDATE players SET display_name = $2 WHERE id = $1"},
    {"consent_give", "UPDATE players SET analytics_consent = TRUE WHERE id = $1 AND NOT analytics_consent"},
    {"consent", "SELECT analytics_consent FROM players WHERE id = $1"},
    {"player_lock", "SELECT 1 FROM players WHERE id = $1 FOR NO KEY UPDATE"},

    {"device_add", "INSERT INTO device_credentials (secret_hash, player, created_at) VALUES ($1, $2, $3)"},
    {"device_owner", "SELECT player FROM device_credentials WHERE secret_hash = $1"},
    {"credential_spend", "INSERT INTO spent_credentials (digest, expires_at) VALUES ($1, $2) "
                         "ON CONFLICT (digest) DO NOTHING"},
    {"identity_owner", "SELECT player FROM identities WHERE provider = $1 AND external_id = $2"},
    {"identity_of", "SELECT 1 FROM identities WHERE player = $1 AND provider = $2"},
    {"identity_add", "INSERT INTO identities (provider, external_id, player, linked_at) VALUES ($1, $2, $3, $4)"},
    {"session_add", "INSERT INTO sessions (id, player, issued_at, expires_at) VALUES ($1, $2, $3, $4)"},
    {"session", "SELECT s.player, s.revoked, p.public_id FROM sessions s JOIN players p ON p.id = s.player "
                "WHERE s.id = $1"},
    {"session_revoke", "UPDATE sessions SET revoked = TRUE WHERE id = $1"},
    {"sessions_prune", "DELETE FROM sessions WHERE expires_at <= $1"},
    {"credentials_prune", "DELETE FROM spent_credentials WHERE expires_at <= $1"},

    {"value_put", "INSERT INTO storage (player, access, key, value, updated_at) VALUES ($1, $2, $3, $4, $5) "
                  "ON CONFLICT (player, access, key) DO UPDATE SET value = excluded.value, "
                  "updated_at = excluded.updated_at"},
    {"values_named", "SELECT key, value FROM storage WHERE player = $1 AND access = $2 AND key = ANY ($3::text[])"},
    {"values_all", "SELECT key, value FROM storage WHERE player = $1 AND access = $2"},
    {"value_delete", "DELETE FROM storage WHERE player = $1 AND access = $2 AND key = $3"},

    {"balance", "SELECT balance FROM wallets WHERE player = $1 AND currency = $2"},
    {"balance_put", "INSERT INTO wallets (player, currency, balance) VALUES ($1, $2, $3) "
                    "ON CONFLICT (player, currency) DO UPDATE SET balance = excluded.balance"},
    {"instance_position", "SELECT seq FROM inventory WHERE player = $1 AND instance_id = $2"},
    {"instances_after", "SELECT instance_id, item_id, created_at FROM inventory WHERE player = $1 AND seq > $2 "
                        "ORDER BY seq LIMIT $3"},
    {"instances_oldest", "SELECT instance_id FROM inventory WHERE player = $1 AND item_id = $2 ORDER BY seq LIMIT $3"},
    {"instance_add", "INSERT INTO inventory (player, instance_id, item_id, created_at) VALUES ($1, $2, $3, $4)"},
    {"instance_delete", "DELETE FROM inventory WHERE player = $1 AND instance_id = $2"},

    // A period's records a page at a time, in the key's order.
    {"records_page", "SELECT r.player, r.score, r.seq, r.posted_at, p.public_id, p.display_name "
                     "FROM leaderboard_records r JOIN players p ON p.id = r.player "
                     "WHERE r.board = $1 AND r.period = $2 AND r.player > $3 ORDER BY r.player LIMIT $4"},
    {"records_any", "SELECT 1 FROM leaderboard_records WHERE board = $1 AND period = $2 LIMIT 1"},
    {"record", "SELECT score, seq, posted_at FROM leaderboard_records WHERE board = $1 AND period = $2 AND player = $3"},
    // One statement: the higher score is written with the next number of the
    // sequence all servers share; otherwise the stored standing comes back.
    {"record_keep_higher",
     "WITH posted AS (INSERT INTO leaderboard_records (board, period, player, score, seq, posted_at) "
     "VALUES ($1, $2, $3, $4, nextval('leaderboard_post_seq'), $5) ON CONFLICT (board, period, player) DO UPDATE "
     "SET score = excluded.score, seq = excluded.seq, posted_at = excluded.posted_at "
     "WHERE leaderboard_records.score < excluded.score RETURNING score, seq, posted_at) "
     "SELECT score, seq, posted_at FROM posted UNION ALL "
     "SELECT score, seq, posted_at FROM leaderboard_records WHERE board = $1 AND period = $2 AND player = $3 "
     "AND NOT EXISTS (SELECT 1 FROM posted)"},
    {"record_put", "INSERT INTO leaderboard_records (board, period, player, score, seq, posted_at) "
                   "VALUES ($1, $2, $3, $4, $5, $6) ON CONFLICT (board, period, player) DO UPDATE SET "
                   "score = excluded.score, seq = excluded.seq, posted_at = excluded.posted_at"},

    {"remembered", "SELECT operation, result FROM remembered_requests WHERE player = $1 AND request_id = $2"},
    {"remember", "INSERT INTO remembered_requests (player, request_id, operation, result, created_at) "
                 "VALUES ($1, $2, $3, $4, $5)"},
    {"remembered_settle", "UPDATE remembered_requests SET result = $4 "
                          "WHERE player = $1 AND request_id = $2 AND result = $3"},
    {"remembered_prune", "DELETE FROM remembered_requests WHERE created_at < $1"},

    // record_keep_higher and remember in one statement, unless the request is
    // remembered: then only what it remembers. The claim is the JSON object
    // StoredPost reads ({"stored": the post's fields as JSON text}). Of two
    // arrivals at once the second's claim collides with the first's: the whole
    // statement fails, and its run again finds the first's.
    {"post_once",
     "WITH prior AS (SELECT operation, result FROM remembered_requests WHERE player = $3::bigint AND "
     "request_id = $6::text), "
     "posted AS (INSERT INTO leaderboard_records (board, period, player, score, seq, posted_at) "
     "SELECT $1::text, $2::bigint, $3::bigint, $4::float8, nextval('leaderboard_post_seq'), $5::bigint "
     "WHERE NOT EXISTS (SELECT 1 FROM prior) "
     "ON CONFLICT (board, period, player) DO UPDATE SET score = excluded.score, seq = excluded.seq, "
     "posted_at = excluded.posted_at WHERE leaderboard_records.score < excluded.score "
     "RETURNING score, seq, posted_at), "
     "standing AS (SELECT score, seq, posted_at FROM posted UNION ALL "
     "SELECT score, seq, posted_at FROM leaderboard_records WHERE board = $1::text AND period = $2::bigint AND "
     "player = $3::bigint AND NOT EXISTS (SELECT 1 FROM posted) AND NOT EXISTS (SELECT 1 FROM prior)), "
     "claimed AS (INSERT INTO remembered_requests (player, request_id, operation, result, created_at) "
     "SELECT $3::bigint, $6::text, $7::text, json_build_object('stored', json_build_object('board', $1::text, "
     "'period', $2::bigint, 'player', $3::bigint, 'score', score, 'seq', seq, 'postedAt', posted_at)::text)::text, "
     "$8::bigint FROM standing RETURNING result) "
     "SELECT TRUE, operation, result FROM prior UNION ALL SELECT FALSE, NULL::text, result FROM claimed"},
};

/// Rows read from a period per statement while it loads.
constexpr int RecordsPerPage = 10000;

std::string Text(std::string_view text) { return std::string(text); }

std::optional<std::string> OptionalText(const pqxx::field& f) {
    if (f.is_null()) return std::nullopt;
    return f.as<std::string>();
}

std::optional<std::int64_t> FirstInt(const pqxx::result& r) {
    if (r.empty()) return std::nullopt;
    return r[0][0].as<std::int64_t>();
}

BoardStanding StandingOf(const pqxx::row& row) {
    return BoardStanding{row[0].as<double>(), row[1].as<std::int64_t>(), FromMillis(row[2].as<std::int64_t>())};
}

/// An array of numbers as PostgreSQL reads one (passed as a parameter).
std::string ArrayLiteral(const std::vector<std::int64_t>& items) {
    std::string out = "{";
    for (std::int64_t item : items) {
        if (out.size() > 1) out += ',';
        out += std::to_string(item);
    }
    out += '}';
    return out;
}

/// A text array as PostgreSQL reads one, every element quoted: it is passed
/// as a parameter, never as part of a statement.
std::string ArrayLiteral(const std::vector<std::string>& items) {
    std::string out = "{";
    for (const std::string& item : items) {
        if (out.size() > 1) out += ',';
        out += '"';
        for (char c : item) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    out += '}';
    return out;
}

} // namespace

void PostgresRecords::Prepare(pqxx::connection_base& connection) {
    for (const PreparedStatement& s : Statements) connection.prepare(s.name, s.sql);
}

// --- Players -------------------------------------------------------------------

std::optional<std::int64_t> PostgresRecords::AddPlayer(std::string_view publicId, TimePoint createdAt) {
    return FirstInt(tx_.exec_prepared("player_add", Text(publicId), ToMillis(createdAt)));
}

std::optional<PlayerRecord> PostgresRecords::Player(std::int64_t player) {
    pqxx::result r = tx_.exec_prepared("player", player);
    if (r.empty()) return std::nullopt;
    return PlayerRecord{r[0][0].as<std::string>(), OptionalText(r[0][1])};
}

std::map<std::int64_t, PlayerRecord> PostgresRecords::Players(const std::vector<std::int64_t>& players) {
    std::map<std::int64_t, PlayerRecord> found;
    if (players.empty()) return found;
    for (const pqxx::row& row : tx_.exec_prepared("players", ArrayLiteral(players))) {
        found.emplace(row[0].as<std::int64_t>(), PlayerRecord{row[1].as<std::string>(), OptionalText(row[2])});
    }
    return found;
}

std::optional<std::int64_t> PostgresRecords::PlayerKeyOf(std::string_view publicId) {
    return FirstInt(tx_.exec_prepared("player_key", Text(publicId)));
}

void PostgresRecords::SetDisplayName(std::int64_t player, std::string_view name) {
    tx_.exec_prepared("player_name", player, Text(name));
}

void PostgresRecords::GiveAnalyticsConsent(std::int64_t player) { tx_.exec_prepared("consent_give", player); }

bool PostgresRecords::AnalyticsConsent(std::int64_t player) {
    pqxx::result r = tx_.exec_prepared("consent", player);
    return !r.empty() && r[0][0].as<bool>();
}

void PostgresRecords::LockPlayer(std::int64_t player) { tx_.exec_prepared("player_lock", player); }

// --- Stored sign-ins and sessions ------------------------------------------------

void PostgresRecords::AddDeviceCredential(std::string_view digest, std::int64_t player, TimePoint createdAt) {
    tx_.exec_prepared("device_add", Text(digest), player, ToMillis(createdAt));
}

std::optional<std::int64_t> PostgresRecords::DeviceCredentialOwner(std::string_view digest) {
    return FirstInt(tx_.exec_prepared("device_owner", Text(digest)));
}

bool PostgresRecords::SpendCredential(std::string_view digest, TimePoint expiresAt) {
    return tx_.exec_prepared("credential_spend", Text(digest), ToMillis(expiresAt)).affected_rows() == 1;
}

std::optional<std::int64_t> PostgresRecords::IdentityOwner(std::string_view provider, std::string_view externalId) {
    return FirstInt(tx_.exec_prepared("identity_owner", Text(provider), Text(externalId)));
}

bool PostgresRecords::HasIdentity(std::int64_t player, std::string_view provider) {
    return !tx_.exec_prepared("identity_of", player, Text(provider)).empty();
}

void PostgresRecords::AddIdentity(std::string_view provider, std::string_view externalId, std::int64_t player,
                                  TimePoint linkedAt) {
    tx_.exec_prepared("identity_add", Text(provider), Text(externalId), player, ToMillis(linkedAt));
}

void PostgresRecords::AddSession(std::string_view sessionId, std::int64_t player, TimePoint issuedAt,
                                 TimePoint expiresAt) {
    tx_.exec_prepared("session_add", Text(sessionId), player, ToMillis(issuedAt), ToMillis(expiresAt));
}

std::optional<SessionRecord> PostgresRecords::Session(std::string_view sessionId) {
    pqxx::result r = tx_.exec_prepared("session", Text(sessionId));
    if (r.empty()) return std::nullopt;
    return SessionRecord{r[0][0].as<std::int64_t>(), r[0][2].as<std::string>(), r[0][1].as<bool>()};
}

void PostgresRecords::RevokeSession(std::string_view sessionId) {
    tx_.exec_prepared("session_revoke", Text(sessionId));
}

void PostgresRecords::PruneSignIns(TimePoint now) {
    tx_.exec_prepared("sessions_prune", ToMillis(now));
    tx_.exec_prepared("credentials_prune", ToMillis(now));
}

// --- Saved values ------------------------------------------------------------------

void PostgresRecords::PutValue(std::int64_t player, StoreAccess access, std::string_view key, std::string_view value,
                               TimePoint updatedAt) {
    tx_.exec_prepared("value_put", player, int(access), Text(key), pqxx::binarystring(value.data(), value.size()),
                      ToMillis(updatedAt));
}

std::map<std::string, std::string> PostgresRecords::Values(std::int64_t player, StoreAccess access,
                                                           const std::vector<std::string>& keys) {
    pqxx::result r = keys.empty() ? tx_.exec_prepared("values_all", player, int(access))
                                  : tx_.exec_prepared("values_named", player, int(access), ArrayLiteral(keys));
    std::map<std::string, std::string> found;
    for (const pqxx::row& row : r) found.emplace(row[0].as<std::string>(), pqxx::binarystring(row[1]).str());
    return found;
}

void PostgresRecords::DeleteValue(std::int64_t player, StoreAccess access, std::string_view key) {
    tx_.exec_prepared("value_delete", player, int(access), Text(key));
}

// --- Wallets and inventories -----------------------------------------------------------

std::optional<std::int64_t> PostgresRecords::Balance(std::int64_t player, std::string_view currency) {
    return FirstInt(tx_.exec_prepared("balance", player, Text(currency)));
}

void PostgresRecords::PutBalance(std::int64_t player, std::string_view currency, std::int64_t balance) {
    tx_.exec_prepared("balance_put", player, Text(currency), balance);
}

std::optional<std::int64_t> PostgresRecords::InstancePosition(std::int64_t player, std::string_view instanceId) {
    return FirstInt(tx_.exec_prepared("instance_position", player, Text(instanceId)));
}

std::vector<InstanceRecord> PostgresRecords::InstancesAfter(std::int64_t player, std::int64_t position, int limit) {
    std::vector<InstanceRecord> found;
    for (const pqxx::row& row : tx_.exec_prepared("instances_after", player, position, limit)) {
        found.push_back({row[0].as<std::string>(), row[1].as<std::string>(), FromMillis(row[2].as<std::int64_t>())});
    }
    return found;
}

std::vector<std::string> PostgresRecords::OldestInstances(std::int64_t player, std::string_view itemId,
                                                          std::int64_t count) {
    std::vector<std::string> found;
    for (const pqxx::row& row : tx_.exec_prepared("instances_oldest", player, Text(itemId), count)) {
        found.push_back(row[0].as<std::string>());
    }
    return found;
}

void PostgresRecords::AddInstance(std::int64_t player, const InstanceRecord& instance) {
    tx_.exec_prepared("instance_add", player, instance.instanceId, instance.itemId, ToMillis(instance.createdAt));
}

bool PostgresRecords::DeleteInstance(std::int64_t player, std::string_view instanceId) {
    return tx_.exec_prepared("instance_delete", player, Text(instanceId)).affected_rows() != 0;
}

// --- Leaderboard records -------------------------------------------------------------------

void PostgresRecords::ForEachRecord(std::string_view board, std::int64_t period,
                                    const std::function<void(const BoardRecord&)>& each) {
    BoardRecord record;
    std::int64_t after = 0; // player keys start at 1
    for (;;) {
        pqxx::result page = tx_.exec_prepared("records_page", Text(board), period, after, RecordsPerPage);
        for (const pqxx::row& row : page) {
            record.player = row[0].as<std::int64_t>();
            record.standing = BoardStanding{row[1].as<double>(), row[2].as<std::int64_t>(),
                                            FromMillis(row[3].as<std::int64_t>())};
            record.publicId = row[4].as<std::string>();
            record.displayName = OptionalText(row[5]);
            each(record);
            after = record.player;
        }
        if (page.size() < std::size_t(RecordsPerPage)) return;
    }
}

bool PostgresRecords::HasRecords(std::string_view board, std::int64_t period) {
    return !tx_.exec_prepared("records_any", Text(board), period).empty();
}

BoardStanding PostgresRecords::KeepHigherRecord(std::string_view board, std::int64_t period, std::int64_t player,
                                                double score, TimePoint postedAt) {
    pqxx::result r = tx_.exec_prepared("record_keep_higher", Text(board), period, player, score, ToMillis(postedAt));
    if (r.empty()) {
        // Kept: the stored row was written by a transaction this statement's
        // snapshot did not see yet. The next statement sees it.
        r = tx_.exec_prepared("record", Text(board), period, player);
        if (r.empty()) throw StorageError("A leaderboard record went missing while it was posted to.");
    }
    return StandingOf(r[0]);
}

void PostgresRecords::PutRecord(std::string_view board, std::int64_t period, std::int64_t player,
                                const BoardStanding& standing) {
    tx_.exec_prepared("record_put", Text(board), period, player, standing.score, standing.seq,
                      ToMillis(standing.postedAt));
}

// --- Remembered requests ---------------------------------------------------------------

std::optional<RememberedAnswer> PostgresRecords::Remembered(std::int64_t player, std::string_view requestId) {
    pqxx::result r = tx_.exec_prepared("remembered", player, Text(requestId));
    if (r.empty()) return std::nullopt;
    return RememberedAnswer{r[0][0].as<std::string>(), r[0][1].as<std::string>()};
}

void PostgresRecords::Remember(std::int64_t player, std::string_view requestId, std::string_view operation,
                               std::string_view result, TimePoint at) {
    tx_.exec_prepared("remember", player, Text(requestId), Text(operation), Text(result), ToMillis(at));
}

bool PostgresRecords::SettleRemembered(std::int64_t player, std::string_view requestId, std::string_view expected,
                                       std::string_view result) {
    return tx_.exec_prepared("remembered_settle", player, Text(requestId), Text(expected), Text(result))
               .affected_rows() == 1;
}

void PostgresRecords::ForgetRequestsBefore(TimePoint cutoff) {
    tx_.exec_prepared("remembered_prune", ToMillis(cutoff));
}

PostgresRecords::PostedOnce PostgresRecords::PostOnce(std::string_view board, std::int64_t period,
                                                      std::int64_t player, double score, TimePoint postedAt,
                                                      std::string_view requestId, std::string_view operation,
                                                      TimePoint claimedAt) {
    // Nothing comes back when the record kept was written by a transaction
    // the statement's snapshot did not see yet (nothing was written then):
    // the next run sees it.
    for (int run = 0; run < 3; ++run) {
        pqxx::result r = tx_.exec_prepared("post_once", Text(board), period, player, score, ToMillis(postedAt),
                                           Text(requestId), Text(operation), ToMillis(claimedAt));
        if (r.empty()) continue;
        if (r[0][0].as<bool>()) return PostedOnce{RememberedAnswer{r[0][1].as<std::string>(), r[0][2].as<std::string>()}, {}};
        return PostedOnce{std::nullopt, r[0][2].as<std::string>()};
    }
    throw StorageError("A leaderboard record went missing while it was posted to.");
}

} // namespace server
