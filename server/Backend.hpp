#pragma once
// The backend as a library: accounts and sessions, cloud key-value storage,
// leaderboards, the economy, cloud functions and analytics, on one SQLite
// file (SqliteStorage) or on a PostgreSQL database and a Redis that several
// servers share (PostgresStorage, RedisLeaderboards). The in-process transport and the HTTP server both call it.
//
// Every call except the sign-ins takes the session token issued at sign-in
// and fails with ErrorKind::Unauthorized unless it is valid. A call acts only
// for the token's player: private keys, writes, scores and the economy are
// always the caller's own; only public keys can be read for another player.
// Failures are thrown as BackendError. Calls are synchronous and may come from
// any thread. Posts from many threads are written in batches, one commit for
// all of a batch (GroupCommit), and each returns once its batch is stored;
// reads of a loaded board by a player signed in lately take no lock of the
// backend at all (only their period's, shared with other readers); the other
// calls are serialised with each other and with the batches' writes.
// On a PostgreSQL database that several servers share (with the boards'
// ranks in Redis) each call runs on its own, beside the others, each post in
// a transaction of its own.
//
// Every mutating call takes an optional request id (1 to 64 letters, digits,
// '_' or '-'). The first call with an id acts and its answer is remembered for
// the player; a later call with the same id acts no more and gets that first
// answer back, whatever else it says. A call that failed is not remembered, so
// its repeat tries again. Without an id every call acts.

#include "server/BackendError.hpp"
#include "server/BackendSettings.hpp"
#include "server/GroupCommit.hpp"
#include "server/auth/AccountTypes.hpp"
#include "server/auth/IdentityProvider.hpp"
#include "server/economy/EconomyConfig.hpp"
#include "server/economy/EconomyTypes.hpp"
#include "server/leaderboards/LeaderboardConfig.hpp"
#include "server/leaderboards/LeaderboardSink.hpp"
#include "server/leaderboards/LeaderboardTypes.hpp"
#include "server/time/ServerClock.hpp"

#include <nlohmann/json.hpp>

#include <condition_variable>
#include <shared_mutex>
#include <map>
#include <set>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace server {

class Storage;
class Accounts;
class CloudStore;
class Leaderboards;
class RedisLeaderboards;
class Economy;
class CloudFunctions;
class AnalyticsSink;
class AnalyticsConsent;
class RememberedRequests;

class Backend {
public:
    /// Opens or creates the database and migrates it; reads both configuration
    /// files. Throws std::runtime_error (a DatabaseError for the file) when it cannot.
    explicit Backend(BackendSettings settings);
    ~Backend();
    Backend(const Backend&) = delete;
    Backend& operator=(const Backend&) = delete;

    /// The server clock; tests and the app's option set it.
    ServerClock& Clock() { return *clock_; }

    // --- Authentication -------------------------------------------------
    /// Comes back as the player of the stored resume token when it is known,
    /// else creates a new player.
    SignInResult SignInAnonymously(const std::optional<std::string>& resumeToken);
    /// InvalidCredential unless the provider issued the credential, it has not
    /// expired and was not used before.
    SignInResult SignInWithProvider(IdentityProvider provider, const std::string& credential);
    /// AlreadyLinked when the provider account belongs to another player.
    void LinkProvider(const std::string& token, IdentityProvider provider, const std::string& credential);
    PlayerInfo GetPlayerInfo(const std::string& token);
    /// Stores name + "#" + four digits and returns the stored name.
    std::string UpdateDisplayName(const std::string& token, const std::string& name, const std::string& requestId = {});
    /// Ends the session (its token stops working); the resume token stays valid.
    void SignOut(const std::string& token);

    // --- Cloud save --------------------------------------------------------
    void SaveData(const std::string& token, const std::map<std::string, std::string>& entries,
                  const std::string& requestId = {});
    void SavePublicData(const std::string& token, const std::map<std::string, std::string>& entries,
                        const std::string& requestId = {});
    /// Present keys only: a key that is not in the result is absent. A failed
    /// read throws. An empty key list loads every key.
    std::map<std::string, std::string> LoadData(const std::string& token, const std::vector<std::string>& keys);
    /// Another player's (or one's own) public keys; an unknown player has none.
    std::map<std::string, std::string> LoadPublicData(const std::string& token, const std::string& playerId,
                                                      const std::vector<std::string>& keys);
    void DeleteData(const std::string& token, const std::string& key, const std::string& requestId = {});

    // --- Leaderboards ------------------------------------------------------
    /// Posts for the caller to the board's current period; keeps the higher score.
    LeaderboardEntry AddPlayerScore(const std::string& token, const std::string& board, double score,
                                    const std::string& requestId = {});
    /// periodAt: read the period that held that time instead of the current one.
    LeaderboardEntry GetPlayerScore(const std::string& token, const std::string& board,
                                    std::optional<TimePoint> periodAt = std::nullopt);
    LeaderboardPage GetScores(const std::string& token, const std::string& board, std::int64_t offset,
                              std::int64_t limit, std::optional<TimePoint> periodAt = std::nullopt);
    std::vector<LeaderboardEntry> GetPlayerRange(const std::string& token, const std::string& board,
                                                 std::int64_t rangeLimit,
                                                 std::optional<TimePoint> periodAt = std::nullopt);
    /// The same two reads written into a sink as they are read, with the same
    /// checks and failures (thrown before anything is written): a reply's text
    /// is written straight from the ranks.
    void WriteScores(const std::string& token, const std::string& board, std::int64_t offset, std::int64_t limit,
                     std::optional<TimePoint> periodAt, LeaderboardSink& sink);
    void WritePlayerRange(const std::string& token, const std::string& board, std::int64_t rangeLimit,
                          std::optional<TimePoint> periodAt, LeaderboardSink& sink);
    LeaderboardPeriod GetPeriod(const std::string& token, const std::string& board,
                                std::optional<TimePoint> periodAt = std::nullopt);

    // --- Cloud functions -------------------------------------------------
    nlohmann::json CallFunction(const std::string& token, const std::string& name, const nlohmann::json& args);
    /// The functions themselves; tests replace one to shape its answers.
    CloudFunctions& Functions() { return *functions_; }

    // --- Economy -----------------------------------------------------------
    const EconomyConfig& GetEconomyConfiguration(const std::string& token);
    std::vector<CurrencyBalance> GetBalances(const std::string& token);
    /// With `expected` (a write lock), Refused (Conflict) unless the balance is
    /// that value when the write arrives: a balance computed from one reading
    /// never replaces a change made after it.
    CurrencyBalance SetBalance(const std::string& token, const std::string& currencyId, std::int64_t balance,
                               std::optional<std::int64_t> expected = std::nullopt, const std::string& requestId = {});
    InventoryPage GetInventory(const std::string& token, const std::optional<std::string>& after = std::nullopt,
                               int limit = 0);
    InventoryInstance AddInventoryItem(const std::string& token, const std::string& itemId,
                                       const std::optional<std::string>& instanceId = std::nullopt,
                                       const std::string& requestId = {});
    void DeleteInventoryItem(const std::string& token, const std::string& instanceId,
                             const std::string& requestId = {});
    PurchaseResult MakeVirtualPurchase(const std::string& token, const std::string& purchaseId,
                                       const std::string& requestId = {});

    // --- Analytics -----------------------------------------------------------
    /// The player agrees to collection: kept with the player, for every later session too.
    void StartDataCollection(const std::string& token);
    /// Returns false when the event was dropped because the player has not agreed.
    bool RecordEvent(const std::string& token, const std::string& name, const nlohmann::json& parameters);
    /// Returns how many events were written.
    std::size_t FlushEvents(const std::string& token);

    // --- Operator ------------------------------------------------------------
    /// A consistent copy of the whole database at `file`, made with SQLite's
    /// online backup from the backend's own connection in short steps between
    /// calls (which go on meanwhile; their writes are carried into the copy).
    /// Returns the copy's size in bytes. Throws DatabaseError, or
    /// std::runtime_error for an in-memory backend.
    std::uintmax_t BackupTo(const std::filesystem::path& file);
    /// Where the records (and the ranks) are kept, for the operator's start line.
    std::string StorageDescription() const;

private:
    struct Caller;
    /// Under the backend's lock.
    Caller Authenticate(const std::string& token, ServiceArea area);
    /// Without it: a token checked lately is found in memory, any other is
    /// checked under the lock.
    Caller SignedIn(const std::string& token, ServiceArea area);
    /// Runs a mutating call once per request id: the first time it acts and
    /// its answer (`encode`d) is kept with its effect in one transaction;
    /// afterwards the kept answer is `decode`d instead.
    template <typename Act, typename Encode, typename Decode>
    auto Once(const Caller& caller, ServiceArea area, const std::string& requestId, std::string_view operation, Act&& act,
              Encode&& encode, Decode&& decode) -> decltype(act());
    /// A post to the boards ranked in Redis, acting once per request id
    /// across every server on the database.
    LeaderboardEntry PostToSharedBoards(const Caller& caller, const std::string& board, double score,
                                        const std::string& requestId);
    /// The backend's lock, held alone, for the storage of one process; none
    /// for a storage several servers share, where each call is on its own.
    std::unique_lock<std::shared_mutex> Serialised();
    /// Loads the period a leaderboard call would use, if it is not loaded, with
    /// the lock released meanwhile (other calls go on; calls on the same period
    /// wait for this load). Returns with the lock held.
    void LoadPeriodOutsideLock(std::unique_lock<std::shared_mutex>& lock, const std::string& board,
                               std::optional<TimePoint> periodAt);

    BackendSettings settings_;
    std::unique_ptr<ServerClock> clock_;
    std::unique_ptr<Storage> storage_;
    std::unique_ptr<Accounts> accounts_;
    std::unique_ptr<CloudStore> store_;
    /// The boards ranked in this process's memory (on the SQLite file), or
    /// those ranked in Redis (on PostgreSQL); one of the two.
    std::unique_ptr<Leaderboards> leaderboards_;
    std::unique_ptr<RedisLeaderboards> sharedBoards_;
    std::unique_ptr<Economy> economy_;
    std::unique_ptr<CloudFunctions> functions_;
    std::unique_ptr<AnalyticsConsent> consent_;
    std::unique_ptr<AnalyticsSink> analytics_;
    std::unique_ptr<RememberedRequests> remembered_;
    /// Held alone by every call that may change something or read the
    /// storage, and by a batch of posts from its start to its commit.
    std::shared_mutex mutex_;
    std::unique_ptr<GroupCommit::Staging> staging_;
    std::unique_ptr<GroupCommit> commits_;
    std::set<std::pair<std::string, std::int64_t>> loadingPeriods_;
    std::condition_variable_any periodLoaded_;
};

} // namespace server
