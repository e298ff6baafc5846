#pragma once
// What the backend keeps, as a storage keeps it: players, their stored
// sign-ins and sessions, saved values, wallets and inventories, leaderboard
// records and the answers of remembered requests. One object is one
// transaction's view of them (Storage::Write and Storage::Read hand it out).
// It only reads and writes: who may do what, limits and validation are its
// callers'. Values only ever reach a query as parameters, never as its text.

#include "server/records/RecordTypes.hpp"
#include "server/time/TimeTypes.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class Records {
public:
    virtual ~Records() = default;

    // --- Players -------------------------------------------------------------
    /// A new player with this public id; nothing when another player has it.
    virtual std::optional<std::int64_t> AddPlayer(std::string_view publicId, TimePoint createdAt) = 0;
    /// The public id and display name of a player, when it exists.
    virtual std::optional<PlayerRecord> Player(std::int64_t player) = 0;
    /// The players among these keys that exist.
    virtual std::map<std::int64_t, PlayerRecord> Players(const std::vector<std::int64_t>& players) = 0;
    virtual std::optional<std::int64_t> PlayerKeyOf(std::string_view publicId) = 0;
    virtual void SetDisplayName(std::int64_t player, std::string_view name) = 0;
    virtual void GiveAnalyticsConsent(std::int64_t player) = 0;
    virtual bool AnalyticsConsent(std::int64_t player) = 0;
    /// Holds back other transactions' writes for this player until this one
    /// ends, so that what it read (a balance) is still so when it writes. A
    /// storage that lets one writer in at a time has nothing to do.
    virtual void LockPlayer(std::int64_t player) = 0;

    // --- Stored sign-ins and sessions ----------------------------------------------
    virtual void AddDeviceCredential(std::string_view digest, std::int64_t player, TimePoint createdAt) = 0;
    /// The player whose device keeps the secret of this digest.
    virtual std::optional<std::int64_t> DeviceCredentialOwner(std::string_view digest) = 0;
    /// Marks a provider credential (by digest) as used, kept until it expires;
    /// false when it was used before.
    virtual bool SpendCredential(std::string_view digest, TimePoint expiresAt) = 0;
    virtual std::optional<std::int64_t> IdentityOwner(std::string_view provider, std::string_view externalId) = 0;
    virtual bool HasIdentity(std::int64_t player, std::string_view provider) = 0;
    virtual void AddIdentity(std::string_view provider, std::string_view externalId, std::int64_t player,
                             TimePoint linkedAt) = 0;
    virtual void AddSession(std::string_view sessionId, std::int64_t player, TimePoint issuedAt,
                            TimePoint expiresAt) = 0;
    virtual std::optional<SessionRecord> Session(std::string_view sessionId) = 0;
    virtual void RevokeSession(std::string_view sessionId) = 0;
    /// Forgets sessions and spent credentials that expired by `now`.
    virtual void PruneSignIns(TimePoint now) = 0;

    // --- Saved values ----------------------------------------------------------------
    virtual void PutValue(std::int64_t player, StoreAccess access, std::string_view key, std::string_view value,
                          TimePoint updatedAt) = 0;
    /// The present keys among those named (absent ones are not in the
    /// result); every key of the class when none are named.
    virtual std::map<std::string, std::string> Values(std::int64_t player, StoreAccess access,
                                                      const std::vector<std::string>& keys) = 0;
    virtual void DeleteValue(std::int64_t player, StoreAccess access, std::string_view key) = 0;

    // --- Wallets and inventories ---------------------------------------------------------
    /// The stored balance; nothing when the player's balance was never written.
    virtual std::optional<std::int64_t> Balance(std::int64_t player, std::string_view currency) = 0;
    virtual void PutBalance(std::int64_t player, std::string_view currency, std::int64_t balance) = 0;
    /// Where an instance stands in the player's inventory (its order of
    /// arrival), when the player holds it.
    virtual std::optional<std::int64_t> InstancePosition(std::int64_t player, std::string_view instanceId) = 0;
    /// Up to `limit` instances that arrived after `position` (0: from the first), oldest first.
    virtual std::vector<InstanceRecord> InstancesAfter(std::int64_t player, std::int64_t position,
                                                          int limit) = 0;
    /// The ids of the player's oldest `count` instances of the item (fewer when it holds fewer).
    virtual std::vector<std::string> OldestInstances(std::int64_t player, std::string_view itemId,
                                                     std::int64_t count) = 0;
    virtual void AddInstance(std::int64_t player, const InstanceRecord& instance) = 0;
    /// False when the player holds no such instance.
    virtual bool DeleteInstance(std::int64_t player, std::string_view instanceId) = 0;

    // --- Leaderboard records -----------------------------------------------------------------
    /// Every entry of a board period, in no particular order.
    virtual void ForEachRecord(std::string_view board, std::int64_t period,
                               const std::function<void(const BoardRecord&)>& each) = 0;
    /// Whether the period has any entry.
    virtual bool HasRecords(std::string_view board, std::int64_t period) = 0;
    /// Writes the player's standing in the period, replacing the one stored.
    virtual void PutRecord(std::string_view board, std::int64_t period, std::int64_t player,
                           const BoardStanding& standing) = 0;
    /// Keeps the higher of the stored standing and this score: a higher score
    /// is written with a sequence number of the storage's own, above every
    /// one it gave before (among all servers on it), so that of two equal
    /// scores the one that arrived first ranks first. Returns the standing
    /// the player has now.
    virtual BoardStanding KeepHigherRecord(std::string_view board, std::int64_t period, std::int64_t player,
                                           double score, TimePoint postedAt) = 0;

    // --- Remembered requests -----------------------------------------------------------
    virtual std::optional<RememberedAnswer> Remembered(std::int64_t player, std::string_view requestId) = 0;
    virtual void Remember(std::int64_t player, std::string_view requestId, std::string_view operation,
                          std::string_view result, TimePoint at) = 0;
    /// Replaces a remembered result with `result` if it is still `expected`;
    /// false when it was not (another call settled it first).
    virtual bool SettleRemembered(std::int64_t player, std::string_view requestId, std::string_view expected,
                                  std::string_view result) = 0;
    /// Forgets the requests remembered before `cutoff`.
    virtual void ForgetRequestsBefore(TimePoint cutoff) = 0;

    // --- A post made once ------------------------------------------------------------
    /// What PostOnce did.
    struct PostedOnce {
        /// What the player's request already remembers, for whichever
        /// operation: then nothing was written.
        std::optional<RememberedAnswer> remembered;
        /// Otherwise the request's claim, remembered now: the StoredPost of
        /// the standing after the post, as StoredPost::ClaimText has it.
        std::string claim;
    };
    /// KeepHigherRecord for the player's request `requestId` of `operation`,
    /// together with remembering its claim (at `claimedAt`), unless the
    /// request is remembered already. One statement where a round trip costs.
    virtual PostedOnce PostOnce(std::string_view board, std::int64_t period, std::int64_t player, double score,
                                TimePoint postedAt, std::string_view requestId, std::string_view operation,
                                TimePoint claimedAt) = 0;
};

} // namespace server
