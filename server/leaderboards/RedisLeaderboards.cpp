#include "server/leaderboards/RedisLeaderboards.hpp"

#include "server/BackendError.hpp"
#include "server/crypto/SecureRandom.hpp"
#include "server/leaderboards/RankCard.hpp"
#include "server/leaderboards/RankMember.hpp"
#include "server/records/StorageError.hpp"
#include "server/redis/RedisConnection.hpp"
#include "server/util/ConnectionPool.hpp"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdlib>
#include <limits>
#include <thread>

namespace server {
namespace {

/// Raises a player's entry to `member` unless the one held ranks as high:
/// a higher score replaces a lower one, never the other way round. A member
/// ends in its score, so the one held is compared without asking the sorted
/// set. Answers the member that stands. (ranks, standings, player, member, score text)
constexpr const char* RaiseFunction = R"lua(
local function raise(ranks, standings, player, member, scoreText)
  local old = redis.call('HGET', standings, player)
  if old == member then return member end
  if old and tonumber(string.match(old, ':([^:]*)$')) >= tonumber(scoreText) then return old end
  if old then redis.call('ZREM', ranks, old) end
  redis.call('ZADD', ranks, scoreText, member)
  redis.call('HSET', standings, player, member)
  return member
end
)lua";

/// A past period's keys go `lifetime` ms after it is first read into Redis;
/// its records outlive its ready mark, so that the mark means they are there.
/// (lifetime, ready, ranks, standings)
constexpr const char* KeepFunction = R"lua(
local function keep(lifetime, ready, ranks, standings)
  if lifetime > 0 and redis.call('PTTL', ready) == -1 then
    redis.call('PEXPIRE', ready, lifetime)
    redis.call('PEXPIRE', ranks, lifetime + 60000)
    redis.call('PEXPIRE', standings, lifetime + 60000)
  end
end
)lua";

// KEYS: ranks, standings, ready, cards. ARGV: player, member, score.
// {0} while the period is not ready (the post is applied all the same), else
// {2, member, rank, card} of the player's entry after the post.
const RedisScript PostScript{std::string(RaiseFunction) + R"lua(
local member = raise(KEYS[1], KEYS[2], ARGV[1], ARGV[2], ARGV[3])
if redis.call('EXISTS', KEYS[3]) == 0 then return {0} end
return {2, member, redis.call('ZREVRANK', KEYS[1], member), redis.call('HGET', KEYS[4], ARGV[1])}
)lua"};

// KEYS: ranks, standings, ready, cards. ARGV: player, lifetime.
// {0} not ready, {1} no entry, {2, member, rank, card}.
const RedisScript EntryScript{std::string(KeepFunction) + R"lua(
if redis.call('EXISTS', KEYS[3]) == 0 then return {0} end
keep(tonumber(ARGV[2]), KEYS[3], KEYS[1], KEYS[2])
local member = redis.call('HGET', KEYS[2], ARGV[1])
if not member then return {1} end
local rank = redis.call('ZREVRANK', KEYS[1], member)
if not rank then return {1} end
return {2, member, rank, redis.call('HGET', KEYS[4], ARGV[1])}
)lua"};

// KEYS: ready, ranks, standings. ARGV: lifetime. A past period's read.
const RedisScript KeepScript{std::string(KeepFunction) + R"lua(
keep(tonumber(ARGV[1]), KEYS[1], KEYS[2], KEYS[3])
return 1
)lua"};

// KEYS: ranks, standings, ready. ARGV: player, lifetime.
// {0} not ready, {1} no entry, {2, rank}.
const RedisScript PlaceScript{std::string(KeepFunction) + R"lua(
if redis.call('EXISTS', KEYS[3]) == 0 then return {0} end
keep(tonumber(ARGV[2]), KEYS[3], KEYS[1], KEYS[2])
local member = redis.call('HGET', KEYS[2], ARGV[1])
if not member then return {1} end
local rank = redis.call('ZREVRANK', KEYS[1], member)
if not rank then return {1} end
return {2, rank}
)lua"};

// KEYS: ranks, standings, cards. ARGV: player, member, score, card, ... A
// rebuild's batch of records.
const RedisScript ApplyScript{std::string(RaiseFunction) + R"lua(
for i = 1, #ARGV, 4 do
  raise(KEYS[1], KEYS[2], ARGV[i], ARGV[i + 1], ARGV[i + 2])
  redis.call('HSETNX', KEYS[3], ARGV[i], ARGV[i + 3])
end
return #ARGV / 4
)lua"};

// KEYS: ready, loading, ranks, standings. ARGV: token, lifetime. The end of a rebuild.
const RedisScript ReadyScript{std::string(KeepFunction) + R"lua(
redis.call('SET', KEYS[1], '1')
keep(tonumber(ARGV[2]), KEYS[1], KEYS[3], KEYS[4])
if redis.call('GET', KEYS[2]) == ARGV[1] then redis.call('DEL', KEYS[2]) end
return 1
)lua"};

// KEYS: cards. ARGV: player, card, ... Cards read from the storage, unless a
// newer one came meanwhile.
const RedisScript FillCardsScript{R"lua(
for i = 1, #ARGV, 2 do redis.call('HSETNX', KEYS[1], ARGV[i], ARGV[i + 1]) end
return 1
)lua"};

/// Cards a server keeps at most (about 100 bytes each).
constexpr std::size_t CardsKept = 100000;
/// Records read from the storage per script run of a rebuild.
constexpr std::size_t RebuildBatch = 500;
/// How long a rebuild holds the period before another server may take over;
/// it holds on for as long as it goes on.
constexpr std::chrono::seconds RebuildHold{30};
/// How long a call waits for another server's rebuild.
constexpr std::chrono::seconds RebuildWait{120};

BackendError BoardError(ErrorKind kind, const std::string& message) {
    return BackendError(ServiceArea::Leaderboards, kind, message);
}

BackendError NoEntry() { return BoardError(ErrorKind::NotFound, "Leaderboard entry could not be found."); }

StorageError Malformed() { return StorageError("Redis holds a rank that is not one of this backend's."); }

std::int64_t IntegerOf(const RedisReply& r) {
    if (r.kind == RedisReply::Kind::Integer) return r.integer;
    throw Malformed();
}

RankMember MemberOf(const RedisReply& r) {
    if (r.kind != RedisReply::Kind::Text) throw Malformed();
    std::optional<RankMember> member = RankMember::Parse(r.text);
    if (!member) throw Malformed();
    return *member;
}

/// The reply's kind: its first element, 0, 1 or 2.
std::int64_t Status(const RedisReply& r) {
    if (r.kind != RedisReply::Kind::Array || r.elements.empty()) throw Malformed();
    return IntegerOf(r.elements[0]);
}

std::string Number(std::int64_t n) { return std::to_string(n); }

} // namespace

struct RedisLeaderboards::Connections {
    using Pool = ConnectionPool<RedisConnection>;

    explicit Connections(const RedisRanksSettings& settings)
        : pool([settings] { return std::make_unique<RedisConnection>(settings.address, settings.timeout); },
               settings.connections, std::chrono::seconds(30)) {}

    /// A connection for one call; a failure breaks it, and the pool drops it.
    class Lease {
    public:
        explicit Lease(Pool::Lease lease) : lease_(std::move(lease)) {}
        ~Lease() {
            if (lease_->Broken()) lease_.Discard();
        }
        RedisConnection& operator*() const { return *lease_; }
        RedisConnection* operator->() const { return &*lease_; }

    private:
        Pool::Lease lease_;
    };

    Lease Acquire() {
        try {
            return Lease(pool.Acquire());
        } catch (const Pool::Exhausted& e) {
            throw StorageError(std::string("No connection to Redis is free: ") + e.what());
        }
    }

    Pool pool;
};

RedisLeaderboards::RedisLeaderboards(Storage& storage, const ServerClock& clock, LeaderboardConfig config,
                                     RedisRanksSettings settings)
    : storage_(storage), rules_(clock, std::move(config)), settings_(std::move(settings)),
      cardsKey_(settings_.keyPrefix + "cards"), cardsTokenKey_(settings_.keyPrefix + "cards:token"),
      cardCache_(CardsKept), connections_(std::make_unique<Connections>(settings_)) {
    // Refused at the start rather than at the first post.
    auto redis = connections_->Acquire();
    RedisReply pong = redis->Command({"PING"});
    if (pong.kind == RedisReply::Kind::Error) throw StorageError("Redis refused to answer: " + pong.text);
}

RedisLeaderboards::~RedisLeaderboards() = default;

RedisLeaderboards::Keys RedisLeaderboards::KeysOf(const std::string& board, std::int64_t period) const {
    const std::string base = settings_.keyPrefix + board + ":" + Number(period) + ":";
    return Keys{base + "ranked", base + "members", base + "complete", base + "rebuilding"};
}

std::int64_t RedisLeaderboards::LifetimeMs(const LeaderboardDefinition& def, std::int64_t period) const {
    return rules_.IsCurrent(def, period) ? 0 : std::int64_t(settings_.pastPeriodLifetime.count());
}

bool RedisLeaderboards::EnsureRanks(const LeaderboardDefinition& def, std::int64_t period, const Keys& keys) {
    const bool current = rules_.IsCurrent(def, period);
    const auto until = std::chrono::steady_clock::now() + RebuildWait;
    for (;;) {
        {
            auto redis = connections_->Acquire();
            if (IntegerOf(redis->Command({"EXISTS", keys.ready})) == 1) return true;
            // A past period nobody posted in stays empty: it is answered
            // without making keys for it, so reading many such periods fills nothing.
            if (!current && !storage_.Read([&](Records& r) { return r.HasRecords(def.id, period); })) return false;
            const std::string token = SecureRandom::Alphanumeric(20);
            const std::string hold = Number(std::chrono::milliseconds(RebuildHold).count());
            RedisReply taken = redis->Command({"SET", keys.loading, token, "NX", "PX", hold});
            if (taken.kind == RedisReply::Kind::Status) {
                Rebuild(*redis, def, period, keys, token);
                return true;
            }
        }
        if (std::chrono::steady_clock::now() > until) {
            throw StorageError("Another server is still rebuilding the ranks of a board period.");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void RedisLeaderboards::Rebuild(RedisConnection& redis, const LeaderboardDefinition& def, std::int64_t period,
                                const Keys& keys, const std::string& token) {
    const std::string hold = Number(std::chrono::milliseconds(RebuildHold).count());
    std::vector<std::string> batch;
    batch.reserve(RebuildBatch * 4);
    auto flush = [&] {
        if (batch.empty()) return;
        std::vector<std::string_view> args(batch.begin(), batch.end());
        redis.Run(ApplyScript, {keys.ranks, keys.standings, cardsKey_}, args);
        batch.clear();
        redis.Command({"PEXPIRE", keys.loading, hold});
    };
    storage_.ReadAside([&](Records& r) {
        r.ForEachRecord(def.id, period, [&](const BoardRecord& record) {
            batch.push_back(Number(record.player));
            batch.push_back(
                RankMember{record.standing.seq, record.player, record.standing.postedAt, record.standing.score}.Text());
            batch.push_back(ScoreText(record.standing.score));
            batch.push_back(RankCard{record.publicId, record.displayName}.Text());
            if (batch.size() >= RebuildBatch * 4) flush();
        });
    });
    flush();
    redis.Run(ReadyScript, {keys.ready, keys.loading, keys.ranks, keys.standings},
              {token, Number(LifetimeMs(def, period))});
}

std::vector<LeaderboardEntry> RedisLeaderboards::Entries(RedisConnection& redis, const RedisReply& items,
                                                         std::vector<std::optional<RankCard>> cards,
                                                         std::int64_t first) {
    if (items.kind != RedisReply::Kind::Array || items.elements.size() != cards.size()) throw Malformed();
    std::vector<LeaderboardEntry> entries;
    entries.reserve(cards.size());
    std::vector<std::int64_t> unknown;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        const RankMember member = MemberOf(items.elements[i]);
        LeaderboardEntry entry{{}, std::nullopt, first + std::int64_t(i), member.score, member.postedAt};
        std::optional<RankCard>& known = cards[i];
        if (known) {
            entry.playerId = std::move(known->publicId);
            entry.playerName = std::move(known->displayName);
        } else {
            unknown.push_back(member.player);
        }
        entries.push_back(std::move(entry));
    }
    if (unknown.empty()) return entries;
    // Cards Redis lacks (it started afresh since these players were ranked):
    // read from the storage, and kept in Redis for the next reads.
    const std::map<std::int64_t, PlayerRecord> players = storage_.Read([&](Records& r) { return r.Players(unknown); });
    std::vector<std::string> fill;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        if (!entries[i].playerId.empty()) continue;
        const std::int64_t player = MemberOf(items.elements[i]).player;
        auto found = players.find(player);
        if (found == players.end()) throw BoardError(ErrorKind::Failure, "The player record is missing.");
        entries[i].playerId = found->second.publicId;
        entries[i].playerName = found->second.displayName;
        fill.push_back(Number(player));
        fill.push_back(RankCard{found->second.publicId, found->second.displayName}.Text());
    }
    std::vector<std::string_view> args(fill.begin(), fill.end());
    redis.Run(FillCardsScript, {cardsKey_}, args);
    return entries;
}

LeaderboardEntry RedisLeaderboards::Entry(RedisConnection& redis, const RedisReply& reply) {
    if (reply.elements.size() != 4) throw Malformed();
    RedisReply items;
    items.kind = RedisReply::Kind::Array;
    items.elements = {reply.elements[1]};
    const RedisReply& card = reply.elements[3];
    std::vector<std::optional<RankCard>> cards{card.kind == RedisReply::Kind::Text ? RankCard::Parse(card.text)
                                                                                  : std::nullopt};
    return std::move(Entries(redis, items, std::move(cards), IntegerOf(reply.elements[2])).front());
}

LeaderboardEntry RedisLeaderboards::AddScore(std::int64_t player, const std::string& board, double score) {
    // One statement, and a second run of it keeps the same higher score (in
    // the same period: the clock is read once, before the first).
    const TimePoint now = rules_.Clock().Now();
    return Publish(storage_.WriteStatement([&](Records& r) { return StorePostAt(r, player, board, score, now); }));
}

Records::PostedOnce RedisLeaderboards::StorePostOnce(Records& records, std::int64_t player, const std::string& board,
                                                    double score, std::string_view requestId,
                                                    std::string_view operation, TimePoint claimedAt) {
    const TimePoint now = rules_.Clock().Now();
    return records.PostOnce(board, PeriodOfPost(board, score, now), player, score, now, requestId, operation,
                            claimedAt);
}

StoredPost RedisLeaderboards::StorePostAt(Records& records, std::int64_t player, const std::string& board, double score,
                                          TimePoint now) {
    const std::int64_t period = PeriodOfPost(board, score, now);
    return StoredPost{board, period, player, records.KeepHigherRecord(board, period, player, score, now)};
}

std::int64_t RedisLeaderboards::PeriodOfPost(const std::string& board, double score, TimePoint now) const {
    const LeaderboardDefinition& def = rules_.Board(board);
    rules_.CheckScore(score);
    // One reading of the clock for the period and the record: a post at the
    // reset instant files its time in the period that holds it.
    return rules_.PeriodId(def, now);
}

LeaderboardEntry RedisLeaderboards::Publish(const StoredPost& post) {
    // The record first: what Redis ranks is always what the storage holds.
    const LeaderboardDefinition& def = rules_.Board(post.board);
    const Keys keys = KeysOf(post.board, post.period);
    const std::string member =
        RankMember{post.standing.seq, post.player, post.standing.postedAt, post.standing.score}.Text();
    const std::string scoreText = ScoreText(post.standing.score);
    for (int attempt = 0;; ++attempt) {
        {
            auto redis = connections_->Acquire();
            RedisReply reply = redis->Run(PostScript, {keys.ranks, keys.standings, keys.ready, cardsKey_},
                                          {Number(post.player), member, scoreText});
            if (Status(reply) == 2) return Entry(*redis, reply);
        }
        if (attempt > 0) throw StorageError("The ranks of a board period went while they were posted to.");
        EnsureRanks(def, post.period, keys);
    }
}

LeaderboardEntry RedisLeaderboards::GetPlayerScore(std::int64_t player, const std::string& board,
                                                   std::optional<TimePoint> periodAt) {
    const LeaderboardDefinition& def = rules_.Board(board);
    const std::int64_t period = rules_.PeriodId(def, periodAt);
    const Keys keys = KeysOf(board, period);
    for (int attempt = 0;; ++attempt) {
        {
            auto redis = connections_->Acquire();
            RedisReply reply = redis->Run(EntryScript, {keys.ranks, keys.standings, keys.ready, cardsKey_},
                                          {Number(player), Number(LifetimeMs(def, period))});
            const std::int64_t status = Status(reply);
            if (status == 1) throw NoEntry();
            if (status == 2) return Entry(*redis, reply);
        }
        if (attempt > 0 || !EnsureRanks(def, period, keys)) throw NoEntry();
    }
}

std::optional<RedisLeaderboards::Range> RedisLeaderboards::ReadRange(RedisConnection& redis, const Keys& keys,
                                                                     std::int64_t first, std::int64_t last) {
    // Plain commands in one transaction, not a script: Redis runs them in a
    // fraction of a script's time, and its one thread serves every server.
    const std::string from = Number(first);
    const std::string to = Number(last);
    std::vector<RedisReply> replies = redis.Pipeline({{"MULTI"},
                                                      {"EXISTS", keys.ready},
                                                      {"ZCARD", keys.ranks},
                                                      {"ZREVRANGE", keys.ranks, from, to},
                                                      {"GET", cardsTokenKey_},
                                                      {"EXEC"}});
    const RedisReply& done = replies.back();
    if (done.kind != RedisReply::Kind::Array || done.elements.size() != 4) throw Malformed();
    if (IntegerOf(done.elements[0]) == 0) return std::nullopt;
    // No token yet (a Redis started afresh) reads as the empty one.
    const RedisReply& token = done.elements[3];
    return Range{IntegerOf(done.elements[1]), done.elements[2], token.kind == RedisReply::Kind::Text ? token.text : ""};
}

std::vector<std::optional<RankCard>> RedisLeaderboards::CardsOf(RedisConnection& redis, const Range& range) {
    const RedisReply& items = range.items;
    if (items.kind != RedisReply::Kind::Array) throw Malformed();
    std::vector<std::optional<RankCard>> cards(items.elements.size());
    std::vector<std::size_t> asked;
    std::vector<std::string> players;
    for (std::size_t i = 0; i < items.elements.size(); ++i) {
        const std::int64_t player = MemberOf(items.elements[i]).player;
        cards[i] = cardCache_.Find(range.cardsToken, player);
        if (!cards[i]) {
            asked.push_back(i);
            players.push_back(Number(player));
        }
    }
    if (asked.empty()) return cards;
    std::vector<std::string_view> words{"HMGET", cardsKey_};
    words.insert(words.end(), players.begin(), players.end());
    RedisReply read = redis.Command(words);
    if (read.kind != RedisReply::Kind::Array || read.elements.size() != asked.size()) throw Malformed();
    for (std::size_t j = 0; j < asked.size(); ++j) {
        const RedisReply& card = read.elements[j];
        if (card.kind != RedisReply::Kind::Text) continue; // read from the storage by Entries
        cards[asked[j]] = RankCard::Parse(card.text);
        if (cards[asked[j]]) cardCache_.Keep(range.cardsToken, MemberOf(items.elements[asked[j]]).player, *cards[asked[j]]);
    }
    return cards;
}

LeaderboardPage RedisLeaderboards::GetScores(const std::string& board, std::int64_t offset, std::int64_t limit,
                                             std::optional<TimePoint> periodAt) {
    const LeaderboardDefinition& def = rules_.Board(board);
    BoardRules::CheckPage(offset, limit);
    const std::int64_t period = rules_.PeriodId(def, periodAt);
    const Keys keys = KeysOf(board, period);
    const std::int64_t last =
        offset > std::numeric_limits<std::int64_t>::max() - limit ? std::numeric_limits<std::int64_t>::max()
                                                                  : offset + limit - 1;
    const std::int64_t lifetime = LifetimeMs(def, period);
    for (int attempt = 0;; ++attempt) {
        {
            auto redis = connections_->Acquire();
            if (std::optional<Range> range = ReadRange(*redis, keys, offset, last)) {
                if (lifetime > 0) redis->Run(KeepScript, {keys.ready, keys.ranks, keys.standings}, {Number(lifetime)});
                return LeaderboardPage{offset, limit, range->total,
                                       Entries(*redis, range->items, CardsOf(*redis, *range), offset)};
            }
        }
        if (attempt > 0) throw StorageError("The ranks of a board period went while they were read.");
        if (!EnsureRanks(def, period, keys)) return LeaderboardPage{offset, limit, 0, {}};
    }
}

std::vector<LeaderboardEntry> RedisLeaderboards::GetPlayerRange(std::int64_t player, const std::string& board,
                                                                std::int64_t rangeLimit,
                                                                std::optional<TimePoint> periodAt) {
    const LeaderboardDefinition& def = rules_.Board(board);
    BoardRules::CheckRange(rangeLimit);
    const std::int64_t period = rules_.PeriodId(def, periodAt);
    const Keys keys = KeysOf(board, period);
    for (int attempt = 0;; ++attempt) {
        {
            auto redis = connections_->Acquire();
            RedisReply place = redis->Run(PlaceScript, {keys.ranks, keys.standings, keys.ready},
                                          {Number(player), Number(LifetimeMs(def, period))});
            const std::int64_t status = Status(place);
            if (status == 1) throw NoEntry();
            if (status == 2) {
                if (place.elements.size() != 2) throw Malformed();
                const std::int64_t rank = IntegerOf(place.elements[1]);
                const std::int64_t first = std::max<std::int64_t>(0, rank - rangeLimit);
                // The range as it is a moment after the player's rank was read:
                // posts in between may shift it by as many places.
                if (std::optional<Range> range = ReadRange(*redis, keys, first, rank + rangeLimit)) {
                    return Entries(*redis, range->items, CardsOf(*redis, *range), first);
                }
            }
        }
        if (attempt > 0 || !EnsureRanks(def, period, keys)) throw NoEntry();
    }
}

void RedisLeaderboards::OnDisplayNameChanged(std::int64_t player, const std::string& publicId,
                                             const std::string& name) {
    auto redis = connections_->Acquire();
    // The card and a new token at once: a server that reads the new token
    // drops the cards it kept, this one among them.
    const std::string token = SecureRandom::Alphanumeric(20);
    std::vector<RedisReply> replies = redis->Pipeline({{"MULTI"},
                                                      {"HSET", cardsKey_, Number(player), RankCard{publicId, name}.Text()},
                                                      {"SET", cardsTokenKey_, token},
                                                      {"EXEC"}});
    for (const RedisReply& reply : replies) {
        if (reply.kind == RedisReply::Kind::Error) throw StorageError("Redis refused a display name: " + reply.text);
    }
    const RedisReply& done = replies.back();
    if (done.kind != RedisReply::Kind::Array) throw StorageError("Redis did not keep a display name.");
}

} // namespace server
