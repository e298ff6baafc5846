#include "server/leaderboards/Leaderboards.hpp"

#include "server/BackendError.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <mutex>

namespace server {
namespace {

constexpr std::size_t KeepLoadedPeriods = 16;
/// Rows of a period's load whose names join the directory in one hold of its locks.
constexpr std::size_t JoinBlock = 4096;

/// Room a loaded period keeps for players still to come, so that the first
/// posts of new players do not rehash a million entries.
std::size_t Headroom(std::size_t loaded) { return std::max<std::size_t>(1024, loaded / 4); }

BackendError BoardError(ErrorKind kind, const std::string& message) {
    return BackendError(ServiceArea::Leaderboards, kind, message);
}

} // namespace

Leaderboards::Leaderboards(Storage& storage, const ServerClock& clock, LeaderboardConfig config)
    : storage_(storage), rules_(clock, std::move(config)), emptyPeriod_(std::make_shared<PeriodState>()) {}

LeaderboardPeriod Leaderboards::Period(const std::string& board, std::optional<TimePoint> periodAt) const {
    return rules_.Period(board, periodAt);
}

bool Leaderboards::IsCurrent(const StateKey& key) const {
    const LeaderboardDefinition* def = rules_.Config().Find(key.first);
    return def && rules_.IsCurrent(*def, key.second);
}

// --- Loaded periods ------------------------------------------------------------

void Leaderboards::EvictOne() {
    // The least recently used past period; current ones stay, they take every post.
    auto oldest = states_.end();
    for (auto it = states_.begin(); it != states_.end(); ++it) {
        if ((oldest == states_.end() || it->second->lastUsed.load() < oldest->second->lastUsed.load()) &&
            !IsCurrent(it->first)) {
            oldest = it;
        }
    }
    // A reader still holding it keeps it until it is done.
    if (oldest != states_.end()) states_.erase(oldest);
}

std::optional<Leaderboards::StateKey> Leaderboards::PeriodToLoad(const std::string& board,
                                                                 std::optional<TimePoint> periodAt) const {
    const LeaderboardDefinition* def = rules_.Config().Find(board);
    if (!def) return std::nullopt; // the call itself says the board does not exist
    StateKey key{board, rules_.PeriodId(*def, periodAt)};
    std::shared_lock lock(statesMutex_);
    if (states_.contains(key)) return std::nullopt;
    return key;
}

Leaderboards::LoadedPeriod Leaderboards::ReadPeriod(Records& records, const StateKey& key) {
    struct Row {
        RankIndex::Entry entry;
        std::int64_t player = 0;
    };
    std::vector<Row> rows;
    std::vector<PlayerDirectory::NewCard> cards;
    cards.reserve(JoinBlock);
    std::vector<PlayerDirectory::CardId> ids;
    std::int64_t lastSeq = 0;
    // Names join the directory a block at a time, so neither a million rows'
    // strings nor a long hold of the directory's locks is ever needed.
    auto join = [&] {
        ids.clear();
        directory_.Join(cards, ids);
        const std::size_t first = rows.size() - cards.size();
        for (std::size_t i = 0; i < ids.size(); ++i) rows[first + i].entry.card = ids[i];
        cards.clear();
    };
    // In whatever order the storage keeps them: the rank order is made here.
    records.ForEachRecord(key.first, key.second, [&](const BoardRecord& record) {
        const BoardStanding& s = record.standing;
        rows.push_back(Row{RankIndex::Entry{RankKey{s.score, s.seq}, ToMillis(s.postedAt), 0}, record.player});
        cards.push_back(PlayerDirectory::NewCard{record.player, record.publicId, record.displayName});
        lastSeq = std::max(lastSeq, s.seq);
        if (cards.size() == JoinBlock) join();
    });
    join();
    std::sort(rows.begin(), rows.end(),
              [](const Row& a, const Row& b) { return RanksBefore(a.entry.key, b.entry.key); });
    auto state = std::make_shared<PeriodState>();
    state->index.BuildSorted(rows.size(), [&](std::size_t i) { return rows[i].entry; });
    state->nodeOfPlayer.Reserve(rows.size() + Headroom(rows.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) state->nodeOfPlayer.Set(rows[i].player, RankIndex::NodeId(i));
    state->lastSeq = lastSeq;
    directory_.Reserve(directory_.Size() + Headroom(rows.size()));
    return LoadedPeriod{std::move(state)};
}

Leaderboards::StatePtr Leaderboards::InstallState(const StateKey& key, LoadedPeriod loaded, bool forWrite) {
    auto it = states_.find(key);
    if (it != states_.end()) {
        // Loaded meanwhile by the call itself: that copy may hold later posts.
        it->second->lastUsed = ++useClock_;
        return it->second;
    }
    // A past period nobody posted in stays empty: answer it without keeping
    // it, so asking for many such periods evicts nothing. Never for a post:
    // its period may have passed since the post read the clock, and what it
    // wrote into the shared stand-in would show in every empty period.
    if (loaded.state->index.Size() == 0 && !forWrite && !IsCurrent(key)) return emptyPeriod_;
    loaded.state->lastUsed = ++useClock_;
    std::unique_lock lock(statesMutex_);
    if (states_.size() >= KeepLoadedPeriods) EvictOne();
    return states_.emplace(key, std::move(loaded.state)).first->second;
}

Leaderboards::StatePtr Leaderboards::State(const std::string& board, std::int64_t period, bool forWrite) {
    StateKey key{board, period};
    auto it = states_.find(key);
    if (it != states_.end()) {
        it->second->lastUsed = ++useClock_;
        return it->second;
    }
    return InstallState(key, storage_.Read([&](Records& r) { return ReadPeriod(r, key); }), forWrite);
}

Leaderboards::StatePtr Leaderboards::LoadedState(const std::string& board, std::int64_t period) const {
    std::shared_lock lock(statesMutex_);
    auto it = states_.find(StateKey{board, period});
    if (it == states_.end()) return nullptr;
    it->second->lastUsed.store(++useClock_, std::memory_order_relaxed);
    return it->second;
}

PlayerDirectory::CardId Leaderboards::CardOf(std::int64_t player) {
    if (std::optional<PlayerDirectory::CardId> card = directory_.Find(player)) return *card;
    std::optional<PlayerRecord> found = storage_.Read([&](Records& r) { return r.Player(player); });
    if (!found) {
        throw BoardError(ErrorKind::Failure, "The player record is missing.");
    }
    return directory_.Join(PlayerDirectory::NewCard{player, std::move(found->publicId), std::move(found->displayName)});
}

void Leaderboards::OnDisplayNameChanged(std::int64_t player, std::string_view publicId,
                                        const std::optional<std::string>& name) {
    // Also for a player no loaded period holds: a period's load that read the
    // old name meanwhile then finds the new one here and keeps it.
    directory_.Rename(player, publicId, name);
}

// --- Posts -----------------------------------------------------------------------

std::optional<Leaderboards::Standing> Leaderboards::StagedStanding(const StatePtr& state,
                                                                   std::int64_t player) const {
    for (auto it = staged_.rbegin(); it != staged_.rend(); ++it) {
        if (it->state == state && it->player == player) return Standing{it->key, it->postedAtMillis};
    }
    if (const RankIndex::NodeId* node = state->nodeOfPlayer.Find(player)) {
        const RankIndex::Entry e = state->index.At(*node);
        return Standing{e.key, e.postedAtMillis};
    }
    return std::nullopt;
}

std::int64_t Leaderboards::StagedLastSeq(const StatePtr& state) const {
    for (auto it = staged_.rbegin(); it != staged_.rend(); ++it) {
        if (it->state == state) return it->key.seq; // sequence numbers only grow
    }
    return state->lastSeq;
}

std::size_t Leaderboards::StagedRank(const StatePtr& state, const RankKey& key) const {
    // The committed rank, moved by the batch's posts before this one: each
    // player's last staged standing counts, the committed one it replaces not.
    std::size_t rank = state->index.RankOf(key);
    std::vector<std::int64_t> seen;
    for (auto it = staged_.rbegin(); it != staged_.rend(); ++it) {
        if (it->state != state || std::find(seen.begin(), seen.end(), it->player) != seen.end()) continue;
        seen.push_back(it->player);
        if (it->committed && RanksBefore(*it->committed, key)) --rank;
        if (RanksBefore(it->key, key)) ++rank;
    }
    return rank;
}

LeaderboardEntry Leaderboards::StagePost(Records& records, std::int64_t player, const std::string& board,
                                         double score) {
    const LeaderboardDefinition& def = rules_.Board(board);
    rules_.CheckScore(score);
    // One reading of the clock for both: a post at the reset instant files its
    // time in the period that holds it.
    const TimePoint now = rules_.Clock().Now();
    const std::int64_t period = rules_.PeriodId(def, now);
    const StatePtr state = State(board, period, true);
    const PlayerDirectory::CardId card = CardOf(player); // before the write, so a failure here changes nothing
    const std::optional<Standing> standing = StagedStanding(state, player);
    auto entry = [&](const RankKey& key, std::int64_t postedAtMillis) {
        const PlayerDirectory::Reading cards = directory_.Read();
        const PlayerDirectory::Card c = cards(card);
        return LeaderboardEntry{std::string(c.publicId),
                                c.displayName ? std::optional<std::string>(*c.displayName) : std::nullopt,
                                std::int64_t(StagedRank(state, key)), key.score, FromMillis(postedAtMillis)};
    };
    if (standing && standing->key.score >= score) return entry(standing->key, standing->postedAtMillis);
    // A new, higher sequence number: an improved score counts as the later post,
    // even when the server clock stands still.
    const RankKey key{score, StagedLastSeq(state) + 1};
    records.PutRecord(board, period, player, BoardStanding{score, key.seq, now});
    std::optional<RankKey> committed;
    if (const RankIndex::NodeId* node = state->nodeOfPlayer.Find(player)) committed = state->index.At(*node).key;
    staged_.push_back(StagedPost{state, player, card, committed, key, ToMillis(now)});
    return entry(key, ToMillis(now));
}

void Leaderboards::ApplyStaged() {
    // Each period's posts in one hold of its lock, in the order they were made.
    std::vector<const PeriodState*> done;
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        PeriodState& state = *staged_[i].state;
        if (std::find(done.begin(), done.end(), &state) != done.end()) continue;
        done.push_back(&state);
        std::unique_lock lock(state.lock);
        for (std::size_t j = i; j < staged_.size(); ++j) {
            const StagedPost& post = staged_[j];
            if (post.state.get() != &state) continue;
            if (const RankIndex::NodeId* node = state.nodeOfPlayer.Find(post.player)) {
                state.index.Rekey(*node, post.key, post.postedAtMillis);
            } else {
                state.nodeOfPlayer.Set(post.player, state.index.Insert({post.key, post.postedAtMillis, post.card}));
            }
            state.lastSeq = std::max(state.lastSeq, post.key.seq);
        }
        state.lastUsed = ++useClock_;
    }
    staged_.clear();
}

// --- Reads -------------------------------------------------------------------------

std::optional<LeaderboardEntry> Leaderboards::EntryOf(const PeriodState& state, std::int64_t player) const {
    const RankIndex::NodeId* node = state.nodeOfPlayer.Find(player);
    if (!node) return std::nullopt;
    const RankIndex::Entry e = state.index.At(*node);
    const PlayerDirectory::Reading cards = directory_.Read();
    const PlayerDirectory::Card c = cards(e.card);
    return LeaderboardEntry{std::string(c.publicId),
                            c.displayName ? std::optional<std::string>(*c.displayName) : std::nullopt,
                            std::int64_t(state.index.RankOf(e.key)), e.key.score, FromMillis(e.postedAtMillis)};
}

void Leaderboards::Entries(const PeriodState& state, std::int64_t first, std::int64_t count,
                           LeaderboardSink& sink) const {
    std::vector<RankIndex::NodeId> nodes;
    state.index.Slice(std::size_t(first), std::size_t(count), nodes);
    const PlayerDirectory::Reading cards = directory_.Read();
    std::int64_t rank = first;
    for (RankIndex::NodeId node : nodes) {
        const RankIndex::Entry e = state.index.At(node);
        const PlayerDirectory::Card c = cards(e.card);
        sink.Add(LeaderboardEntryView{c.publicId, c.displayName, rank++, e.key.score, FromMillis(e.postedAtMillis)});
    }
}

void Leaderboards::Range(const PeriodState& state, std::int64_t player, std::int64_t rangeLimit,
                         LeaderboardSink& sink) const {
    const RankIndex::NodeId* node = state.nodeOfPlayer.Find(player);
    if (!node) throw BoardError(ErrorKind::NotFound, "Leaderboard entry could not be found.");
    const std::int64_t rank = std::int64_t(state.index.RankOf(state.index.At(*node).key));
    const std::int64_t first = std::max<std::int64_t>(0, rank - rangeLimit);
    Entries(state, first, rank - first + 1 + rangeLimit, sink);
}

LeaderboardEntry Leaderboards::GetPlayerScore(std::int64_t player, const std::string& board,
                                              std::optional<TimePoint> periodAt) {
    const LeaderboardDefinition& def = rules_.Board(board);
    const StatePtr state = State(board, rules_.PeriodId(def, periodAt));
    std::shared_lock lock(state->lock);
    std::optional<LeaderboardEntry> entry = EntryOf(*state, player);
    if (!entry) throw BoardError(ErrorKind::NotFound, "Leaderboard entry could not be found.");
    return std::move(*entry);
}

void Leaderboards::WriteScores(const std::string& board, std::int64_t offset, std::int64_t limit,
                               std::optional<TimePoint> periodAt, LeaderboardSink& sink) {
    const LeaderboardDefinition& def = rules_.Board(board);
    BoardRules::CheckPage(offset, limit);
    const StatePtr state = State(board, rules_.PeriodId(def, periodAt));
    std::shared_lock lock(state->lock);
    sink.Total(std::int64_t(state->index.Size()));
    Entries(*state, offset, limit, sink);
}

void Leaderboards::WritePlayerRange(std::int64_t player, const std::string& board, std::int64_t rangeLimit,
                                    std::optional<TimePoint> periodAt, LeaderboardSink& sink) {
    const LeaderboardDefinition& def = rules_.Board(board);
    BoardRules::CheckRange(rangeLimit);
    const StatePtr state = State(board, rules_.PeriodId(def, periodAt));
    std::shared_lock lock(state->lock);
    Range(*state, player, rangeLimit, sink);
}

std::optional<LeaderboardEntry> Leaderboards::TryGetPlayerScore(std::int64_t player, const std::string& board,
                                                                std::optional<TimePoint> periodAt) const {
    const LeaderboardDefinition& def = rules_.Board(board);
    const StatePtr state = LoadedState(board, rules_.PeriodId(def, periodAt));
    if (!state) return std::nullopt;
    std::shared_lock lock(state->lock);
    std::optional<LeaderboardEntry> entry = EntryOf(*state, player);
    if (!entry) throw BoardError(ErrorKind::NotFound, "Leaderboard entry could not be found.");
    return entry;
}

bool Leaderboards::TryWriteScores(const std::string& board, std::int64_t offset, std::int64_t limit,
                                  std::optional<TimePoint> periodAt, LeaderboardSink& sink) const {
    const LeaderboardDefinition& def = rules_.Board(board);
    BoardRules::CheckPage(offset, limit);
    const StatePtr state = LoadedState(board, rules_.PeriodId(def, periodAt));
    if (!state) return false;
    std::shared_lock lock(state->lock);
    sink.Total(std::int64_t(state->index.Size()));
    Entries(*state, offset, limit, sink);
    return true;
}

bool Leaderboards::TryWritePlayerRange(std::int64_t player, const std::string& board, std::int64_t rangeLimit,
                                       std::optional<TimePoint> periodAt, LeaderboardSink& sink) const {
    const LeaderboardDefinition& def = rules_.Board(board);
    BoardRules::CheckRange(rangeLimit);
    const StatePtr state = LoadedState(board, rules_.PeriodId(def, periodAt));
    if (!state) return false;
    std::shared_lock lock(state->lock);
    Range(*state, player, rangeLimit, sink);
    return true;
}

} // namespace server
