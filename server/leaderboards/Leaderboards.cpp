#include "server/leaderboards/Leaderboards.hpp"

#include "server/BackendError.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace server {
namespace {

constexpr std::size_t KeepLoadedPeriods = 16;

/// Room a loaded period keeps for players still to come.
std::size_t Headroom(std::size_t loaded) { return std::max<std::size_t>(1024, loaded / 4); }

BackendError BoardError(ErrorKind kind, const std::string& message) {
    return BackendError(ServiceArea::Leaderboards, kind, message);
}

} // namespace

Leaderboards::Leaderboards(Storage& storage, const ServerClock& clock, LeaderboardConfig config)
    : storage_(storage), clock_(clock), config_(std::move(config)) {}

const LeaderboardDefinition& Leaderboards::Board(const std::string& board) const {
    const LeaderboardDefinition* def = config_.Find(board);
    if (!def) {
        throw BoardError(ErrorKind::NotFound, fmt::format("Leaderboard {0} does not exist.", board))
            .LoggedAs("field 'board': names no leaderboard");
    }
    return *def;
}

void Leaderboards::CheckPeriodTime(const LeaderboardDefinition& def, TimePoint at) {
    using namespace std::chrono;
    // The times the wire's ISO 8601 form can carry: a period reaching past
    // them would be answered in a form no reader takes.
    static const TimePoint first = sys_days{year{1} / January / 1};
    static const TimePoint last = sys_days{year{9999} / December / 31} + days{1} - milliseconds{1};
    const bool inside = at >= first && at <= last && def.reset.PeriodStart(at) >= first &&
                        def.reset.PeriodEnd(at).value_or(last) <= last + milliseconds{1};
    if (!inside) {
        throw BoardError(ErrorKind::Validation, "The period asked for must lie within the years 1 to 9999.")
            .LoggedAs("field 'periodAt': out of range");
    }
}

std::int64_t Leaderboards::PeriodId(const LeaderboardDefinition& def, std::optional<TimePoint> at) const {
    if (at) CheckPeriodTime(def, *at);
    return ToMillis(def.reset.PeriodStart(at.value_or(clock_.Now())));
}

LeaderboardPeriod Leaderboards::Period(const std::string& board, std::optional<TimePoint> periodAt) const {
    const LeaderboardDefinition& def = Board(board);
    if (periodAt) CheckPeriodTime(def, *periodAt);
    TimePoint at = periodAt.value_or(clock_.Now());
    return LeaderboardPeriod{def.reset.PeriodStart(at), def.reset.PeriodEnd(at)};
}

bool Leaderboards::IsCurrent(const StateKey& key) const {
    const LeaderboardDefinition* def = config_.Find(key.first);
    return def && PeriodId(*def, std::nullopt) == key.second;
}

void Leaderboards::EvictOne() {
    // The least recently used past period; current ones stay, they take every post.
    auto oldest = states_.end();
    for (auto it = states_.begin(); it != states_.end(); ++it) {
        if ((oldest == states_.end() || it->second->lastUsed.load() < oldest->second->lastUsed.load()) &&
            !IsCurrent(it->first)) {
            oldest = it;
        }
    }
    if (oldest != states_.end()) states_.erase(oldest);
}

std::optional<Leaderboards::StateKey> Leaderboards::PeriodToLoad(const std::string& board,
                                                                 std::optional<TimePoint> periodAt) const {
    const LeaderboardDefinition* def = config_.Find(board);
    if (!def) return std::nullopt; // the call itself says the board does not exist
    StateKey key{board, PeriodId(*def, periodAt)};
    if (states_.contains(key)) return std::nullopt;
    return key;
}

Leaderboards::LoadedPeriod Leaderboards::ReadPeriod(Records& records, const StateKey& key) {
    LoadedPeriod loaded;
    std::vector<RankIndex::Item> order;
    // In whatever order the storage keeps them: the rank order is made here.
    records.ForEachRecord(key.first, key.second, [&](const BoardRecord& record) {
        RankKey rankKey{record.standing.score, record.standing.seq};
        order.push_back({rankKey, record.player});
        loaded.rows.push_back(LoadedRow{rankKey, record.player, record.standing.postedAt,
                                        PlayerCard{record.publicId, record.displayName}});
    });
    std::sort(order.begin(), order.end(),
              [](const RankIndex::Item& a, const RankIndex::Item& b) { return RanksBefore(a.key, b.key); });
    // The state itself is built here too, outside the caller's lock.
    auto state = std::make_unique<PeriodState>();
    // Room for the players still to come: reserved to the loaded size alone,
    // the first new player's post would rehash and move every entry while
    // holding the backend (tens of milliseconds at a million entries).
    const std::size_t headroom = Headroom(loaded.rows.size());
    state->byPlayer.reserve(loaded.rows.size() + headroom);
    for (const LoadedRow& row : loaded.rows) {
        state->lastSeq = std::max(state->lastSeq, row.key.seq);
        state->byPlayer.emplace(row.player, Standing{row.key, row.postedAt});
    }
    state->index.BuildSorted(order, headroom);
    loaded.state = std::move(state);
    return loaded;
}

Leaderboards::PeriodState& Leaderboards::InstallState(const StateKey& key, LoadedPeriod loaded,
                                                       std::uint64_t renamesBefore, bool forWrite) {
    auto it = states_.find(key);
    if (it != states_.end()) {
        // Loaded meanwhile by the call itself: that copy may hold later posts.
        it->second->lastUsed = ++useClock_;
        return *it->second;
    }
    // A past period nobody posted in stays empty: answer it without keeping
    // it, so asking for many such periods evicts nothing. Never for a post:
    // its period may have passed since the post read the clock, and what it
    // wrote into the shared stand-in would show in every empty period.
    if (loaded.rows.empty() && !forWrite && !IsCurrent(key)) {
        return emptyPeriod_;
    }
    // Names read before a rename since are stale; Card reads those afresh.
    const bool namesCurrent = renames_ == renamesBefore;
    if (namesCurrent) {
        for (LoadedRow& row : loaded.rows) {
            if (!cards_.contains(row.player)) cards_.emplace(row.player, std::move(row.card));
        }
        // Room for new players' names too, so that a first post does not rehash them all.
        const std::size_t wanted = cards_.size() + Headroom(loaded.rows.size());
        if (double(wanted) > double(cards_.bucket_count()) * double(cards_.max_load_factor())) cards_.reserve(wanted);
    }
    std::unique_ptr<PeriodState> state = std::move(loaded.state);
    state->lastUsed = ++useClock_;
    if (states_.size() >= KeepLoadedPeriods) EvictOne();
    return *states_.emplace(key, std::move(state)).first->second;
}

Leaderboards::PeriodState& Leaderboards::State(const std::string& board, std::int64_t period, bool forWrite) {
    StateKey key{board, period};
    auto it = states_.find(key);
    if (it != states_.end()) {
        it->second->lastUsed = ++useClock_;
        return *it->second;
    }
    return InstallState(key, storage_.Read([&](Records& r) { return ReadPeriod(r, key); }), renames_, forWrite);
}

const PlayerCard& Leaderboards::Card(std::int64_t player) {
    auto it = cards_.find(player);
    if (it != cards_.end()) {
        return it->second;
    }
    std::optional<PlayerRecord> found = storage_.Read([&](Records& r) { return r.Player(player); });
    if (!found) {
        throw BoardError(ErrorKind::Failure, "The player record is missing.");
    }
    return cards_.emplace(player, PlayerCard{found->publicId, found->displayName}).first->second;
}

LeaderboardEntry Leaderboards::MakeEntry(std::int64_t player, const Standing& standing, std::int64_t rank) {
    const PlayerCard& card = Card(player);
    return LeaderboardEntry{std::string(card.PublicId()), card.DisplayName(), rank, standing.key.score,
                            standing.postedAt};
}

LeaderboardEntry Leaderboards::AddScore(std::int64_t player, const std::string& board, double score) {
    const LeaderboardDefinition& def = Board(board);
    // A score no run can reach (negative, past the most, not a number) would
    // sit on the board for good: refused.
    if (!std::isfinite(score) || score < 0 || score > config_.MaxScore()) {
        throw BoardError(ErrorKind::Validation,
                         fmt::format("A score is a number from 0 to {0}.", config_.MaxScore()))
            .LoggedAs("field 'score': out of range");
    }
    // One reading of the clock for both: a post at the reset instant files its
    // time in the period that holds it.
    const TimePoint now = clock_.Now();
    std::int64_t period = PeriodId(def, now);
    PeriodState& state = State(board, period, true);
    auto standing = state.byPlayer.find(player);
    if (standing != state.byPlayer.end() && standing->second.key.score >= score) {
        return MakeEntry(player, standing->second, std::int64_t(state.index.RankOf(standing->second.key)));
    }
    const PlayerCard& card = Card(player); // before the write, so a failure here changes nothing
    (void)card;
    // A new, higher sequence number: an improved score counts as the later post,
    // even when the server clock stands still.
    std::int64_t seq = state.lastSeq + 1;
    storage_.Write([&](Records& r) { r.PutRecord(board, period, player, BoardStanding{score, seq, now}); });
    state.lastSeq = seq;
    Standing updated{RankKey{score, seq}, now};
    if (standing != state.byPlayer.end()) {
        state.index.Erase(standing->second.key);
        standing->second = updated;
    } else {
        state.byPlayer.emplace(player, updated);
    }
    state.index.Insert({updated.key, player});
    return MakeEntry(player, updated, std::int64_t(state.index.RankOf(updated.key)));
}

LeaderboardEntry Leaderboards::GetPlayerScore(std::int64_t player, const std::string& board,
                                              std::optional<TimePoint> periodAt) {
    const LeaderboardDefinition& def = Board(board);
    PeriodState& state = State(board, PeriodId(def, periodAt));
    auto standing = state.byPlayer.find(player);
    if (standing == state.byPlayer.end()) {
        throw BoardError(ErrorKind::NotFound, "Leaderboard entry could not be found.");
    }
    return MakeEntry(player, standing->second, std::int64_t(state.index.RankOf(standing->second.key)));
}

void Leaderboards::CheckPage(std::int64_t offset, std::int64_t limit) {
    if (offset < 0 || limit < 1 || limit > MaxLimit) {
        throw BoardError(ErrorKind::Validation,
                         fmt::format("The offset must be 0 or more and the limit 1 to {0}.", MaxLimit));
    }
}

void Leaderboards::CheckRange(std::int64_t rangeLimit) {
    if (rangeLimit < 0 || rangeLimit > MaxRangeLimit) {
        throw BoardError(ErrorKind::Validation, fmt::format("The range limit must be 0 to {0}.", MaxRangeLimit));
    }
}

LeaderboardPage Leaderboards::GetScores(const std::string& board, std::int64_t offset, std::int64_t limit,
                                        std::optional<TimePoint> periodAt) {
    const LeaderboardDefinition& def = Board(board);
    CheckPage(offset, limit);
    PeriodState& state = State(board, PeriodId(def, periodAt));
    LeaderboardPage page{offset, limit, std::int64_t(state.index.Size()), {}};
    std::int64_t rank = offset;
    for (const RankIndex::Item& item : state.index.Slice(std::size_t(offset), std::size_t(limit))) {
        page.results.push_back(MakeEntry(item.player, state.byPlayer.at(item.player), rank++));
    }
    return page;
}

std::vector<LeaderboardEntry> Leaderboards::GetPlayerRange(std::int64_t player, const std::string& board,
                                                           std::int64_t rangeLimit,
                                                           std::optional<TimePoint> periodAt) {
    const LeaderboardDefinition& def = Board(board);
    CheckRange(rangeLimit);
    PeriodState& state = State(board, PeriodId(def, periodAt));
    auto standing = state.byPlayer.find(player);
    if (standing == state.byPlayer.end()) {
        throw BoardError(ErrorKind::NotFound, "Leaderboard entry could not be found.");
    }
    std::int64_t rank = std::int64_t(state.index.RankOf(standing->second.key));
    std::int64_t first = std::max<std::int64_t>(0, rank - rangeLimit);
    std::int64_t count = rank - first + 1 + rangeLimit;
    std::vector<LeaderboardEntry> entries;
    std::int64_t at = first;
    for (const RankIndex::Item& item : state.index.Slice(std::size_t(first), std::size_t(count))) {
        entries.push_back(MakeEntry(item.player, state.byPlayer.at(item.player), at++));
    }
    return entries;
}

const Leaderboards::PeriodState* Leaderboards::LoadedState(const std::string& board, std::int64_t period) const {
    auto it = states_.find(StateKey{board, period});
    if (it == states_.end()) return nullptr;
    it->second->lastUsed.store(++useClock_, std::memory_order_relaxed);
    return it->second.get();
}

std::optional<std::vector<LeaderboardEntry>> Leaderboards::EntriesAt(const PeriodState& state, std::int64_t first,
                                                                     std::int64_t count) const {
    std::vector<LeaderboardEntry> entries;
    const std::vector<RankIndex::Item> items = state.index.Slice(std::size_t(first), std::size_t(count));
    entries.reserve(items.size());
    std::int64_t rank = first;
    for (const RankIndex::Item& item : items) {
        auto card = cards_.find(item.player);
        if (card == cards_.end()) return std::nullopt;
        const Standing& standing = state.byPlayer.at(item.player);
        entries.push_back(LeaderboardEntry{std::string(card->second.PublicId()), card->second.DisplayName(), rank++,
                                           standing.key.score, standing.postedAt});
    }
    return entries;
}

std::optional<LeaderboardEntry> Leaderboards::TryGetPlayerScore(std::int64_t player, const std::string& board,
                                                                std::optional<TimePoint> periodAt) const {
    const LeaderboardDefinition& def = Board(board);
    const PeriodState* state = LoadedState(board, PeriodId(def, periodAt));
    if (!state) return std::nullopt;
    auto standing = state->byPlayer.find(player);
    if (standing == state->byPlayer.end()) {
        throw BoardError(ErrorKind::NotFound, "Leaderboard entry could not be found.");
    }
    std::optional<std::vector<LeaderboardEntry>> one =
        EntriesAt(*state, std::int64_t(state->index.RankOf(standing->second.key)), 1);
    if (!one || one->size() != 1) return std::nullopt;
    return std::move(one->front());
}

std::optional<LeaderboardPage> Leaderboards::TryGetScores(const std::string& board, std::int64_t offset,
                                                          std::int64_t limit, std::optional<TimePoint> periodAt) const {
    const LeaderboardDefinition& def = Board(board);
    CheckPage(offset, limit);
    const PeriodState* state = LoadedState(board, PeriodId(def, periodAt));
    if (!state) return std::nullopt;
    std::optional<std::vector<LeaderboardEntry>> results = EntriesAt(*state, offset, limit);
    if (!results) return std::nullopt;
    return LeaderboardPage{offset, limit, std::int64_t(state->index.Size()), std::move(*results)};
}

std::optional<std::vector<LeaderboardEntry>> Leaderboards::TryGetPlayerRange(std::int64_t player,
                                                                             const std::string& board,
                                                                             std::int64_t rangeLimit,
                                                                             std::optional<TimePoint> periodAt) const {
    const LeaderboardDefinition& def = Board(board);
    CheckRange(rangeLimit);
    const PeriodState* state = LoadedState(board, PeriodId(def, periodAt));
    if (!state) return std::nullopt;
    auto standing = state->byPlayer.find(player);
    if (standing == state->byPlayer.end()) {
        throw BoardError(ErrorKind::NotFound, "Leaderboard entry could not be found.");
    }
    const std::int64_t rank = std::int64_t(state->index.RankOf(standing->second.key));
    const std::int64_t first = std::max<std::int64_t>(0, rank - rangeLimit);
    return EntriesAt(*state, first, rank - first + 1 + rangeLimit);
}

void Leaderboards::OnDisplayNameChanged(std::int64_t player, const std::optional<std::string>& name) {
    ++renames_;
    auto it = cards_.find(player);
    if (it != cards_.end()) {
        it->second.SetDisplayName(name);
    }
}

} // namespace server
