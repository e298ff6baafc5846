/*
 * Runs each record operation as one or a few bound SQL statements on the shared connection and
 * builds records from the rows, with times passed through ToMillis and FromMillis. No method here
 * begins a transaction: SqliteStorage::RunWrite does, so steps that must stand or fall together
 * belong in one Write. Lookups of a single row answer an empty optional when it is missing. The
 * longest path is PostOnce, which asks Remembered, lets KeepHigherRecord compare with Record,
 * number the post and store it through PutRecord, then stores the answer with Remember.
 */
#include "server/records/SqliteRecords.hpp"

#include "server/records/StoredPost.hpp"

namespace server {

// --- Players -------------------------------------------------------------------

std::optional<std::int64_t> SqliteRecords::AddPlayer(std::string_view publicId, TimePoint createdAt) {
    // The display name starts as NULL, which Player hands on as an empty optional until
    // SetDisplayName fills it. OR IGNORE turns a row refused by a uniqueness constraint into no
    // row instead of an error.
    auto q = db_.Prepare("INSERT OR IGNORE INTO players (public_id, display_name, created_at) VALUES (?, NULL, ?)");
    q->Bind(1, publicId).Bind(2, ToMillis(createdAt)).Run();
    // This must come before LastInsertRowId: an ignored insert leaves that value as it was, so the
    // key of some earlier insert would be returned as the new player's.
    if (db_.Changes() != 1) return std::nullopt;
    return db_.LastInsertRowId();
}

std::optional<PlayerRecord> SqliteRecords::Player(std::int64_t player) {
    auto q = db_.Prepare("SELECT public_id, display_name FROM players WHERE id = ?");
    q->Bind(1, player);
    if (!q->Step()) return std::nullopt;
    return PlayerRecord{q->Text(0), q->OptionalText(1)};
}

// Asks for one player at a time through Player. Unknown keys are left out, so the map may be
// smaller than the list, and a key listed twice is looked up twice but appears once.
std::map<std::int64_t, PlayerRecord> SqliteRecords::Players(const std::vector<std::int64_t>& players) {
    std::map<std::int64_t, PlayerRecord> found;
    for (std::int64_t player : players) {
        if (std::optional<PlayerRecord> record = Player(player)) found.emplace(player, std::move(*record));
    }
    return found;
}

std::optional<std::int64_t> SqliteRecords::PlayerKeyOf(std::string_view publicId) {
    auto q = db_.Prepare("SELECT id FROM players WHERE public_id = ?");
    q->Bind(1, publicId);
    if (!q->Step()) return std::nullopt;
    return q->Int(0);
}

void SqliteRecords::SetDisplayName(std::int64_t player, std::string_view name) {
    // An unknown player matches no row, and the caller is not told.
    auto q = db_.Prepare("UPDATE players SET display_name = ? WHERE id = ?");
    q->Bind(1, name).Bind(2, player).Run();
}

void SqliteRecords::GiveAnalyticsConsent(std::int64_t player) {
    // The second condition makes a repeated consent match no row, so it writes nothing.
    auto q = db_.Prepare("UPDATE players SET analytics_consent = 1 WHERE id = ? AND analytics_consent = 0");
    q->Bind(1, player).Run();
}

bool SqliteRecords::AnalyticsConsent(std::int64_t player) {
    auto q = db_.Prepare("SELECT analytics_consent FROM players WHERE id = ?");
    q->Bind(1, player);
    // A missing player counts as no consent: Step returns false and the column is not read.
    return q->Step() && q->Int(0) != 0;
}

// --- Stored sign-ins and sessions ------------------------------------------------

void SqliteRecords::AddDeviceCredential(std::string_view digest, std::int64_t player, TimePoint createdAt) {
    // A plain INSERT: a row that the table's constraints refuse is a failure here, not a quiet
    // false as in SpendCredential.
    auto q = db_.Prepare("INSERT INTO device_credentials (secret_hash, player, created_at) VALUES (?, ?, ?)");
    q->Bind(1, digest).Bind(2, player).Bind(3, ToMillis(createdAt)).Run();
}

std::optional<std::int64_t> SqliteRecords::DeviceCredentialOwner(std::string_view digest) {
    auto q = db_.Prepare("SELECT player FROM device_credentials WHERE secret_hash = ?");
    q->Bind(1, digest);
    if (!q->Step()) return std::nullopt;
    return q->Int(0);
}

// Marks a digest as used and tells whether this call was the first to do so. Insert and test are
// one statement, so there is no gap between looking and marking. The first call inserts a row and
// returns true; a repeat is ignored, changes 0 rows and returns false, and the first expiry stays.
// Once PruneSignIns has deleted the row, the same digest can be spent again, so expiresAt must
// cover the whole time in which a repeat has to be refused.
bool SqliteRecords::SpendCredential(std::string_view digest, TimePoint expiresAt) {
    auto q = db_.Prepare("INSERT OR IGNORE INTO spent_credentials (digest, expires_at) VALUES (?, ?)");
    q->Bind(1, digest).Bind(2, ToMillis(expiresAt)).Run();
    return db_.Changes() == 1;
}

std::optional<std::int64_t> SqliteRecords::IdentityOwner(std::string_view provider, std::string_view externalId) {
    auto q = db_.Prepare("SELECT player FROM identities WHERE provider = ? AND external_id = ?");
    q->Bind(1, provider).Bind(2, externalId);
    if (!q->Step()) return std::nullopt;
    return q->Int(0);
}

// Looks at the link from the player's side, where IdentityOwner starts from the external id; the
// row's existence is the whole answer.
bool SqliteRecords::HasIdentity(std::int64_t player, std::string_view provider) {
    auto q = db_.Prepare("SELECT 1 FROM identities WHERE player = ? AND provider = ?");
    q->Bind(1, player).Bind(2, provider);
    return q->Step();
}

void SqliteRecords::AddIdentity(std::string_view provider, std::string_view externalId, std::int64_t player,
                                TimePoint linkedAt) {
    auto q = db_.Prepare("INSERT INTO identities (provider, external_id, player, linked_at) VALUES (?, ?, ?, ?)");
    q->Bind(1, provider).Bind(2, externalId).Bind(3, player).Bind(4, ToMillis(linkedAt)).Run();
}

void SqliteRecords::AddSession(std::string_view sessionId, std::int64_t player, TimePoint issuedAt,
                               TimePoint expiresAt) {
    auto q = db_.Prepare("INSERT INTO sessions (id, player, issued_at, expires_at) VALUES (?, ?, ?, ?)");
    q->Bind(1, sessionId).Bind(2, player).Bind(3, ToMillis(issuedAt)).Bind(4, ToMillis(expiresAt)).Run();
}

// Finds a session and its player's public id in one query. A revoked session is still returned,
// with its flag set, and expires_at is not looked at, so an expired one is found until
// PruneSignIns deletes it. An empty answer means there is no such row.
std::optional<SessionRecord> SqliteRecords::Session(std::string_view sessionId) {
    auto q = db_.Prepare(
        "SELECT s.player, s.revoked, p.public_id FROM sessions s JOIN players p ON p.id = s.player WHERE s.id = ?");
    q->Bind(1, sessionId);
    if (!q->Step()) return std::nullopt;
    // The fields take the columns out of order: player is column 0, the public id column 2 and the
    // revoked flag column 1. A change to the SELECT list must change these numbers too.
    return SessionRecord{q->Int(0), q->Text(2), q->Int(1) != 0};
}

void SqliteRecords::RevokeSession(std::string_view sessionId) {
    // The row is marked, not deleted, so that Session can tell a revoked session from an unknown
    // one.
    auto q = db_.Prepare("UPDATE sessions SET revoked = 1 WHERE id = ?");
    q->Bind(1, sessionId).Run();
}

void SqliteRecords::PruneSignIns(TimePoint now) {
    {
        // The bound is inclusive: with now at 1000 ms, rows expiring at 999 and 1000 go and one
        // expiring at 1001 stays.
        auto q = db_.Prepare("DELETE FROM sessions WHERE expires_at <= ?");
        q->Bind(1, ToMillis(now)).Run();
    }
    auto q = db_.Prepare("DELETE FROM spent_credentials WHERE expires_at <= ?");
    q->Bind(1, ToMillis(now)).Run();
}

// --- Saved values ------------------------------------------------------------------

void SqliteRecords::PutValue(std::int64_t player, StoreAccess access, std::string_view key, std::string_view value,
                             TimePoint updatedAt) {
    // One statement inserts or overwrites, so no earlier lookup is needed. The conflict target
    // needs a unique key over exactly these three columns, which means the same key may hold one
    // value under each access.
    auto q = db_.Prepare(
        "INSERT INTO storage (player, access, key, value, updated_at) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (player, access, key) DO UPDATE SET value = excluded.value, updated_at = excluded.updated_at");
    // The access is stored as its enum number, so renumbering StoreAccess would move values
    // already saved to another access.
    q->Bind(1, player).Bind(2, int(access)).Bind(3, key).Bind(4, value).Bind(5, ToMillis(updatedAt)).Run();
}

std::map<std::string, std::string> SqliteRecords::Values(std::int64_t player, StoreAccess access,
                                                         const std::vector<std::string>& keys) {
    std::map<std::string, std::string> found;
    // No keys means every key the player has under this access, not an empty answer. A caller
    // whose own filter came out empty must not call this expecting nothing back.
    if (keys.empty()) {
        auto q = db_.Prepare("SELECT key, value FROM storage WHERE player = ? AND access = ?");
        q->Bind(1, player).Bind(2, int(access));
        while (q->Step()) found.emplace(q->Text(0), q->Text(1));
        return found;
    }
    for (const std::string& key : keys) {
        auto q = db_.Prepare("SELECT value FROM storage WHERE player = ? AND access = ? AND key = ?");
        q->Bind(1, player).Bind(2, int(access)).Bind(3, key);
        // A key with no stored value is left out of the map, which differs from a key stored with
        // an empty text.
        if (q->Step()) found.emplace(key, q->Text(0));
    }
    return found;
}

void SqliteRecords::DeleteValue(std::int64_t player, StoreAccess access, std::string_view key) {
    auto q = db_.Prepare("DELETE FROM storage WHERE player = ? AND access = ? AND key = ?");
    q->Bind(1, player).Bind(2, int(access)).Bind(3, key).Run();
}

// --- Wallets and inventories -----------------------------------------------------------

std::optional<std::int64_t> SqliteRecords::Balance(std::int64_t player, std::string_view currency) {
    auto q = db_.Prepare("SELECT balance FROM wallets WHERE player = ? AND currency = ?");
    q->Bind(1, player).Bind(2, currency);
    if (!q->Step()) return std::nullopt;
    return q->Int(0);
}

// Sets the balance, it does not add to it: with 30 stored, putting 10 leaves 10. A caller that
// adds or subtracts reads Balance first and does both in one Write, or a change made in between
// would be overwritten.
void SqliteRecords::PutBalance(std::int64_t player, std::string_view currency, std::int64_t balance) {
    auto q = db_.Prepare(
        "INSERT INTO wallets (player, currency, balance) VALUES (?, ?, ?) "
        "ON CONFLICT (player, currency) DO UPDATE SET balance = excluded.balance");
    q->Bind(1, player).Bind(2, currency).Bind(3, balance).Run();
}

// Turns an instance id into the seq that InstancesAfter continues from. It is empty when the
// player no longer holds that instance, so a page cannot be continued from a deleted one this way.
std::optional<std::int64_t> SqliteRecords::InstancePosition(std::int64_t player, std::string_view instanceId) {
    auto q = db_.Prepare("SELECT seq FROM inventory WHERE player = ? AND instance_id = ?");
    q->Bind(1, player).Bind(2, instanceId);
    if (!q->Step()) return std::nullopt;
    return q->Int(0);
}

// Reads one page in seq order, starting strictly after position. With rows at 3, 5, 9 and 12,
// position 3 and limit 2 give 5 and 9, and the next page starts from 9. Paging by seq and not by
// an offset means that deleting earlier rows does not shift the next page.
std::vector<InstanceRecord> SqliteRecords::InstancesAfter(std::int64_t player, std::int64_t position, int limit) {
    std::vector<InstanceRecord> found;
    auto q = db_.Prepare(
        "SELECT instance_id, item_id, created_at FROM inventory WHERE player = ? AND seq > ? ORDER BY seq LIMIT ?");
    q->Bind(1, player).Bind(2, position).Bind(3, limit);
    while (q->Step()) found.push_back({q->Text(0), q->Text(1), FromMillis(q->Int(2))});
    return found;
}

// Picks the instances with the lowest seq but deletes none. Fewer than count come back when the
// player holds fewer, so the caller must compare the size before treating them as enough.
std::vector<std::string> SqliteRecords::OldestInstances(std::int64_t player, std::string_view itemId,
                                                        std::int64_t count) {
    std::vector<std::string> found;
    auto q = db_.Prepare("SELECT instance_id FROM inventory WHERE player = ? AND item_id = ? ORDER BY seq LIMIT ?");
    q->Bind(1, player).Bind(2, itemId).Bind(3, count);
    while (q->Step()) found.push_back(q->Text(0));
    return found;
}

void SqliteRecords::AddInstance(std::int64_t player, const InstanceRecord& instance) {
    // The insert names no seq: the table supplies the number by which the two listings above are
    // ordered.
    auto q = db_.Prepare("INSERT INTO inventory (player, instance_id, item_id, created_at) VALUES (?, ?, ?, ?)");
    q->Bind(1, player).Bind(2, instance.instanceId).Bind(3, instance.itemId).Bind(4, ToMillis(instance.createdAt)).Run();
}

bool SqliteRecords::DeleteInstance(std::int64_t player, std::string_view instanceId) {
    // The player is part of the condition, so an instance id held by someone else deletes nothing
    // and returns false.
    auto q = db_.Prepare("DELETE FROM inventory WHERE player = ? AND instance_id = ?");
    q->Bind(1, player).Bind(2, instanceId).Run();
    return db_.Changes() != 0;
}

// --- Leaderboard records -------------------------------------------------------------------

void SqliteRecords::ForEachRecord(std::string_view board, std::int64_t period,
                                  const std::function<void(const BoardRecord&)>& each) {
    // In key order, not rank order: the table needs no index by score that
    // every post would have to update.
    auto q = db_.Prepare(
        "SELECT r.seq, r.score, r.player, r.posted_at, p.public_id, p.display_name "
        "FROM leaderboard_records r JOIN players p ON p.id = r.player "
        "WHERE r.board = ? AND r.period = ?");
    q->Bind(1, board).Bind(2, period);
    // One record is refilled for every row, so a callback that keeps a reference sees it change at
    // the next row; it must copy what it wants to keep.
    BoardRecord record;
    while (q->Step()) {
        record.player = q->Int(2);
        // BoardStanding takes score, seq and time in that order, while this query selects seq
        // before score, hence column 1 ahead of column 0.
        record.standing = BoardStanding{q->Real(1), q->Int(0), FromMillis(q->Int(3))};
        record.publicId = q->Text(4);
        record.displayName = q->OptionalText(5);
        each(record);
    }
}

bool SqliteRecords::HasRecords(std::string_view board, std::int64_t period) {
    auto q = db_.Prepare("SELECT 1 FROM leaderboard_records WHERE board = ? AND period = ? LIMIT 1");
    q->Bind(1, board).Bind(2, period);
    return q->Step();
}

std::optional<BoardStanding> SqliteRecords::Record(std::string_view board, std::int64_t period, std::int64_t player) {
    auto q = db_.Prepare(
        "SELECT score, seq, posted_at FROM leaderboard_records WHERE board = ? AND period = ? AND player = ?");
    q->Bind(1, board).Bind(2, period).Bind(3, player);
    if (!q->Step()) return std::nullopt;
    return BoardStanding{q->Real(0), q->Int(1), FromMillis(q->Int(2))};
}

// Stores a score only if it beats the player's stored one, and returns the standing that then
// holds. With 50 stored, posting 40 or 50 returns the old standing with its seq and time; posting
// 60 writes a new one. The read and the write are separate statements, so the call belongs inside
// a Write.
BoardStanding SqliteRecords::KeepHigherRecord(std::string_view board, std::int64_t period, std::int64_t player,
                                              double score, TimePoint postedAt) {
    std::optional<BoardStanding> stored = Record(board, period, player);
    if (stored && stored->score >= score) return *stored;
    // Inserts 0 for a period not seen yet and otherwise finds the last number given; fresh tells
    // which it was, so the table is asked for its highest seq at most once per period.
    auto [last, fresh] = lastSeq_.try_emplace({std::string(board), period}, 0);
    if (fresh) {
        // COALESCE turns the NULL that MAX gives for an empty period into 0, so its first post
        // gets 1. With a highest seq of 7 the next post gets 8.
        auto q = db_.Prepare("SELECT COALESCE(MAX(seq), 0) FROM leaderboard_records WHERE board = ? AND period = ?");
        q->Bind(1, board).Bind(2, period);
        q->Step();
        last->second = q->Int(0);
    }
    // The counter goes up before the row is written and does not go back when the transaction is
    // undone. That leaves a gap in the numbers, but later posts still get higher ones.
    const BoardStanding standing{score, ++last->second, postedAt};
    PutRecord(board, period, player, standing);
    return standing;
}

// Writes the standing exactly as given, even over a higher score; the comparison is
// KeepHigherRecord's. It does not touch lastSeq_, so a seq put here directly does not move a
// counter already loaded.
void SqliteRecords::PutRecord(std::string_view board, std::int64_t period, std::int64_t player,
                              const BoardStanding& standing) {
    auto q = db_.Prepare(
        "INSERT INTO leaderboard_records (board, period, player, score, seq, posted_at) VALUES (?, ?, ?, ?, ?, ?) "
        "ON CONFLICT (board, period, player) DO UPDATE SET score = excluded.score, seq = excluded.seq, "
        "posted_at = excluded.posted_at");
    q->Bind(1, board).Bind(2, period).Bind(3, player).Bind(4, standing.score).Bind(5, standing.seq);
    q->Bind(6, ToMillis(standing.postedAt)).Run();
}

// --- Remembered requests ---------------------------------------------------------------

std::optional<RememberedAnswer> SqliteRecords::Remembered(std::int64_t player, std::string_view requestId) {
    auto q = db_.Prepare("SELECT operation, result FROM remembered_requests WHERE player = ? AND request_id = ?");
    q->Bind(1, player).Bind(2, requestId);
    if (!q->Step()) return std::nullopt;
    return RememberedAnswer{q->Text(0), q->Text(1)};
}

void SqliteRecords::Remember(std::int64_t player, std::string_view requestId, std::string_view operation,
                             std::string_view result, TimePoint at) {
    auto q = db_.Prepare(
        "INSERT INTO remembered_requests (player, request_id, operation, result, created_at) VALUES (?, ?, ?, ?, ?)");
    q->Bind(1, player).Bind(2, requestId).Bind(3, operation).Bind(4, result).Bind(5, ToMillis(at)).Run();
}

// Replaces a remembered result only while it still holds the expected text. If two callers both
// expect A and the first writes B, the second matches no row and gets false, so it must not assume
// its result was kept. An unknown request gives false as well.
bool SqliteRecords::SettleRemembered(std::int64_t player, std::string_view requestId, std::string_view expected,
                                     std::string_view result) {
    auto q = db_.Prepare("UPDATE remembered_requests SET result = ? WHERE player = ? AND request_id = ? AND result = ?");
    q->Bind(1, result).Bind(2, player).Bind(3, requestId).Bind(4, expected).Run();
    return db_.Changes() == 1;
}

void SqliteRecords::ForgetRequestsBefore(TimePoint cutoff) {
    // The bound is exclusive, unlike in PruneSignIns: a request made exactly at the cutoff is
    // kept.
    auto q = db_.Prepare("DELETE FROM remembered_requests WHERE created_at < ?");
    q->Bind(1, ToMillis(cutoff)).Run();
}

SqliteRecords::PostedOnce SqliteRecords::PostOnce(std::string_view board, std::int64_t period, std::int64_t player,
                                                  double score, TimePoint postedAt, std::string_view requestId,
                                                  std::string_view operation, TimePoint claimedAt) {
    // A file's statements cost no round trip: the three steps, in the caller's transaction.
    if (std::optional<RememberedAnswer> found = Remembered(player, requestId)) return PostedOnce{std::move(found), {}};
    // The post holds the standing KeepHigherRecord returned, so for a score that did not beat the
    // old one the claim describes the older record.
    const StoredPost post{std::string(board), period, player, KeepHigherRecord(board, period, player, score, postedAt)};
    PostedOnce posted{std::nullopt, post.ClaimText()};
    // The claim is stored as the request's result, in the same transaction as the score: kept
    // apart, a failure between them could leave a score whose repeat is taken for a new post.
    Remember(player, requestId, operation, posted.claim, claimedAt);
    return posted;
}

} // namespace server
