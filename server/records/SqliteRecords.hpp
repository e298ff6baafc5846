/*
 * Declares the SQLite form of the Records interface, which SqliteStorage creates over its
 * connection and hands to the work of each Write or Read. Callers reach it as Records, so the
 * transaction around a call is the storage's business and not this class's. Apart from the
 * connection it holds one piece of state, the sequence counters, which live as long as the object
 * and not as long as a transaction.
 */
#pragma once
// The backend's records in a SQLite file, through one connection (Database):
// the tables of Schema, each statement prepared once and kept. The file is
// this process's alone, so the numbers KeepHigherRecord gives are counted in
// memory, from the period's highest at its first post.

#include "server/db/Database.hpp"
#include "server/records/Records.hpp"

namespace server {

// Each object counts for itself, so only one over the same file may post scores: two would load
// the same highest seq and give the same numbers. The second one that SqliteStorage::ReadAside
// makes is there for reading.
class SqliteRecords final : public Records {
public:
    // Runs no statement, but the methods expect the tables to exist, which is why SqliteStorage
    // migrates the schema before it makes this object.
    explicit SqliteRecords(Database& db) : db_(db) {}

    // Returns the new row's key, the number the other methods take as player, or nothing when no
    // row was added.
    std::optional<std::int64_t> AddPlayer(std::string_view publicId, TimePoint createdAt) override;
    std::optional<PlayerRecord> Player(std::int64_t player) override;
    std::map<std::int64_t, PlayerRecord> Players(const std::vector<std::int64_t>& players) override;
    std::optional<std::int64_t> PlayerKeyOf(std::string_view publicId) override;
    void SetDisplayName(std::int64_t player, std::string_view name) override;
    void GiveAnalyticsConsent(std::int64_t player) override;
    bool AnalyticsConsent(std::int64_t player) override;
    /// Nothing to do: a write transaction holds the whole file.
    void LockPlayer(std::int64_t) override {}

    void AddDeviceCredential(std::string_view digest, std::int64_t player, TimePoint createdAt) override;
    std::optional<std::int64_t> DeviceCredentialOwner(std::string_view digest) override;
    // True for the one call that spends the digest, false for a repeat.
    bool SpendCredential(std::string_view digest, TimePoint expiresAt) override;
    std::optional<std::int64_t> IdentityOwner(std::string_view provider, std::string_view externalId) override;
    bool HasIdentity(std::int64_t player, std::string_view provider) override;
    void AddIdentity(std::string_view provider, std::string_view externalId, std::int64_t player,
                     TimePoint linkedAt) override;
    void AddSession(std::string_view sessionId, std::int64_t player, TimePoint issuedAt, TimePoint expiresAt) override;
    std::optional<SessionRecord> Session(std::string_view sessionId) override;
    void RevokeSession(std::string_view sessionId) override;
    void PruneSignIns(TimePoint now) override;

    void PutValue(std::int64_t player, StoreAccess access, std::string_view key, std::string_view value,
                  TimePoint updatedAt) override;
    // An empty list of keys asks for all of them.
    std::map<std::string, std::string> Values(std::int64_t player, StoreAccess access,
                                              const std::vector<std::string>& keys) override;
    void DeleteValue(std::int64_t player, StoreAccess access, std::string_view key) override;

    std::optional<std::int64_t> Balance(std::int64_t player, std::string_view currency) override;
    void PutBalance(std::int64_t player, std::string_view currency, std::int64_t balance) override;
    std::optional<std::int64_t> InstancePosition(std::int64_t player, std::string_view instanceId) override;
    // Takes a position from InstancePosition; a value below every seq starts at the oldest
    // instance.
    std::vector<InstanceRecord> InstancesAfter(std::int64_t player, std::int64_t position, int limit) override;
    std::vector<std::string> OldestInstances(std::int64_t player, std::string_view itemId,
                                             std::int64_t count) override;
    void AddInstance(std::int64_t player, const InstanceRecord& instance) override;
    bool DeleteInstance(std::int64_t player, std::string_view instanceId) override;

    // Gives the rows in no promised order, so a caller that needs ranks must sort them.
    void ForEachRecord(std::string_view board, std::int64_t period,
                       const std::function<void(const BoardRecord&)>& each) override;
    bool HasRecords(std::string_view board, std::int64_t period) override;
    void PutRecord(std::string_view board, std::int64_t period, std::int64_t player,
                   const BoardStanding& standing) override;
    // The one method that gives out new sequence numbers; PutRecord stores the number it is
    // handed.
    BoardStanding KeepHigherRecord(std::string_view board, std::int64_t period, std::int64_t player, double score,
                                   TimePoint postedAt) override;

    std::optional<RememberedAnswer> Remembered(std::int64_t player, std::string_view requestId) override;
    void Remember(std::int64_t player, std::string_view requestId, std::string_view operation,
                  std::string_view result, TimePoint at) override;
    bool SettleRemembered(std::int64_t player, std::string_view requestId, std::string_view expected,
                          std::string_view result) override;
    void ForgetRequestsBefore(TimePoint cutoff) override;
    // Calls Remembered, KeepHigherRecord and Remember in turn, so it must run inside a Write for
    // the score and the answer to be kept together.
    PostedOnce PostOnce(std::string_view board, std::int64_t period, std::int64_t player, double score,
                        TimePoint postedAt, std::string_view requestId, std::string_view operation,
                        TimePoint claimedAt) override;

private:
    // The player's stored standing in one period, or nothing; KeepHigherRecord compares against
    // it.
    std::optional<BoardStanding> Record(std::string_view board, std::int64_t period, std::int64_t player);

    // Not owned, and must outlive this object: SqliteStorage's destructor resets the records
    // before the database for that reason.
    Database& db_;
    /// The last sequence number given in each period KeepHigherRecord wrote to.
    std::map<std::pair<std::string, std::int64_t>, std::int64_t> lastSeq_;
};

} // namespace server
