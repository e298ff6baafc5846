#pragma once
// Boards for several servers on one storage: the records are the storage's
// (PostgreSQL), the ranks Redis sorted sets, one per board period, that every
// server reads and writes alike. A post writes its record first and its rank
// after; rank, top-N and around-the-player reads come from Redis alone.
//
// Redis holds nothing that cannot be rebuilt: a period whose ranks are not in
// Redis (a Redis started afresh, a past period not read for a while) is
// rebuilt from its records by the first server that needs it, while the
// others wait for it. Per period, under the key prefix:
//   BOARD:PERIOD:ranked      sorted set: score, and the entry as a RankMember
//   BOARD:PERIOD:members     hash: player -> its member in ranked
//   BOARD:PERIOD:complete    present once ranked holds every record of the period
//   BOARD:PERIOD:rebuilding  held by the server rebuilding the period
//   cards                   hash: player -> RankCard (id and display name)
//   cards:token             replaced at every change of a card (see CardCache)
// A rank is only ever raised (a higher score replaces a lower one, never the
// other way round), so writes that arrive out of order, twice, or beside a
// rebuild end where the records are. A past period's keys go a while after
// they were last read into Redis; the current ones stay. A database restored
// from a backup has the same game id: its ranks in Redis are then deleted
// (see README), to be rebuilt from the restored records.

#include "server/leaderboards/BoardRules.hpp"
#include "server/leaderboards/CardCache.hpp"
#include "server/leaderboards/LeaderboardTypes.hpp"
#include "server/records/Storage.hpp"
#include "server/records/StoredPost.hpp"
#include "server/redis/RedisAddress.hpp"
#include "server/redis/RedisReply.hpp"
#include "server/time/ServerClock.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class RedisConnection;

struct RedisRanksSettings {
    RedisAddress address;
    /// Before every key: "daylily:GAME:" with the game's id (PostgresStorage::GameId),
    /// so that several games can share one Redis.
    std::string keyPrefix;
    /// Connections open at most at once; a call holds one while it runs.
    std::size_t connections = 16;
    /// How long a reply may take.
    std::chrono::milliseconds timeout{5000};
    /// How long a past period's ranks stay in Redis once read into it.
    std::chrono::milliseconds pastPeriodLifetime{std::chrono::hours(1)};
};

class RedisLeaderboards {
public:
    /// Connects; throws StorageError when Redis cannot be reached.
    RedisLeaderboards(Storage& storage, const ServerClock& clock, LeaderboardConfig config,
                      RedisRanksSettings settings);
    ~RedisLeaderboards();

    const LeaderboardConfig& Config() const { return rules_.Config(); }

    /// Posts to the current period and keeps the higher score, as Leaderboards
    /// does: StorePost in a write of its own, then Publish.
    LeaderboardEntry AddScore(std::int64_t player, const std::string& board, double score);
    /// The record of a post for the player's request `requestId` of
    /// `operation` and the request's claim, in one step, in the caller's
    /// write (checked as AddScore checks it); see Records::PostOnce.
    Records::PostedOnce StorePostOnce(Records& records, std::int64_t player, const std::string& board, double score,
                                      std::string_view requestId, std::string_view operation, TimePoint claimedAt);
    /// Raises the post's rank in Redis to its stored standing and answers the
    /// player's entry; as often as wanted (a second time changes nothing).
    LeaderboardEntry Publish(const StoredPost& post);
    LeaderboardEntry GetPlayerScore(std::int64_t player, const std::string& board, std::optional<TimePoint> periodAt);
    LeaderboardPage GetScores(const std::string& board, std::int64_t offset, std::int64_t limit,
                              std::optional<TimePoint> periodAt);
    std::vector<LeaderboardEntry> GetPlayerRange(std::int64_t player, const std::string& board,
                                                 std::int64_t rangeLimit, std::optional<TimePoint> periodAt);
    LeaderboardPeriod Period(const std::string& board, std::optional<TimePoint> periodAt) const {
        return rules_.Period(board, periodAt);
    }
    /// After a display name was stored: boards show it from now on.
    void OnDisplayNameChanged(std::int64_t player, const std::string& publicId, const std::string& name);

private:
    struct Keys {
        std::string ranks, standings, ready, loading;
    };
    struct Connections;

    StoredPost StorePostAt(Records& records, std::int64_t player, const std::string& board, double score,
                           TimePoint now);
    /// The period a post at `now` goes to, once the board and the score are checked.
    std::int64_t PeriodOfPost(const std::string& board, double score, TimePoint now) const;
    Keys KeysOf(const std::string& board, std::int64_t period) const;
    /// How long the period's keys are kept once read (0: for good, the current period).
    std::int64_t LifetimeMs(const LeaderboardDefinition& def, std::int64_t period) const;
    /// Sees that the period's ranks are in Redis, rebuilding them from the
    /// records (or waiting while another server does). False, with nothing
    /// made, for a past period without a single entry.
    bool EnsureRanks(const LeaderboardDefinition& def, std::int64_t period, const Keys& keys);
    void Rebuild(RedisConnection& redis, const LeaderboardDefinition& def, std::int64_t period, const Keys& keys,
                 const std::string& token);
    struct Range {
        std::int64_t total = 0; ///< entries in the period
        RedisReply items;       ///< members (RankMember), from the top
        std::string cardsToken; ///< the cards' token as the range was read
    };
    /// Ranks [first, last] of the period and its count, read at once; nothing
    /// while the period is not ready.
    std::optional<Range> ReadRange(RedisConnection& redis, const Keys& keys, std::int64_t first, std::int64_t last);
    /// The cards of the players of a range, in its order: those this server
    /// kept under the range's token, the others from Redis (one HMGET).
    std::vector<std::optional<RankCard>> CardsOf(RedisConnection& redis, const Range& range);
    /// The entries of a reply's members, ranked from `first`, with
    /// the cards that came with them (those Redis lacked read from the storage).
    std::vector<LeaderboardEntry> Entries(RedisConnection& redis, const RedisReply& items,
                                          std::vector<std::optional<RankCard>> cards, std::int64_t first);
    /// The single entry of a reply {_, member, rank, card}.
    LeaderboardEntry Entry(RedisConnection& redis, const RedisReply& reply);

    Storage& storage_;
    BoardRules rules_;
    RedisRanksSettings settings_;
    std::string cardsKey_;
    std::string cardsTokenKey_;
    CardCache cardCache_;
    std::unique_ptr<Connections> connections_;
};

} // namespace server
