#pragma once
// Boards of scores, one entry per player and period, each keeping the
// player's highest score. Rows live in the storage; the ranks come from an in-memory
// order (RankIndex) of each period that is in use, built from the period's
// rows the first time it is read; the least recently used past period is
// dropped when too many are loaded. This process must be the only
// writer of the database file.
//
// Posts come in batches (GroupCommit): each is decided and written inside the
// batch's transaction and staged against the ranks as they stand (StagePost,
// whose answer is the entry as it will stand once the batch commits); the
// staged changes reach the ranks only when the batch has committed
// (ApplyStaged), so a reader never sees a score that is not stored. Each
// period has a lock of its own: readers share it, and a batch's changes hold
// it alone for the few microseconds they take.
//
// Threads: the Try* reads and ReadPeriod may come from any thread at any
// time. Everything else runs under the backend's lock (held alone), except
// ApplyStaged, which the batch's leader calls after releasing it; only the
// leader of a batch stages and applies, so it reads the ranks it is about to
// change without taking their lock.

#include "server/leaderboards/BoardRules.hpp"
#include "server/leaderboards/LeaderboardConfig.hpp"
#include "server/leaderboards/LeaderboardSink.hpp"
#include "server/leaderboards/LeaderboardTypes.hpp"
#include "server/leaderboards/PlayerDirectory.hpp"
#include "server/leaderboards/RankIndex.hpp"
#include "server/records/Storage.hpp"
#include "server/time/ServerClock.hpp"
#include "server/util/FlatIntMap.hpp"

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <shared_mutex>
#include <string>
#include <vector>

namespace server {

class Leaderboards {
public:
    static constexpr std::int64_t MaxLimit = BoardRules::MaxLimit;
    static constexpr std::int64_t MaxRangeLimit = BoardRules::MaxRangeLimit;

    Leaderboards(Storage& storage, const ServerClock& clock, LeaderboardConfig config);

    const LeaderboardConfig& Config() const { return rules_.Config(); }

    // --- Posts, in a batch -------------------------------------------------
    /// Posts to the current period, writing through the batch's records. A
    /// score at or below the standing one changes nothing; the player's entry
    /// is returned either way, ranked as it will stand when the batch commits.
    LeaderboardEntry StagePost(Records& records, std::int64_t player, const std::string& board, double score);
    /// How many posts are staged: a job that fails gives back what it staged
    /// after this mark with UnstageFrom.
    std::size_t StagedCount() const { return staged_.size(); }
    void UnstageFrom(std::size_t mark) { staged_.resize(mark); }
    /// The batch has committed: its posts reach the ranks.
    void ApplyStaged();
    /// The batch failed: its posts are forgotten.
    void DropStaged() { staged_.clear(); }

    // --- Reads ---------------------------------------------------------------
    /// periodAt picks the period that holds that time (the current one when absent).
    /// NotFound with "Leaderboard entry could not be found" when there is no entry.
    LeaderboardEntry GetPlayerScore(std::int64_t player, const std::string& board,
                                    std::optional<TimePoint> periodAt = std::nullopt);
    /// The entries of ranks [offset, offset + limit), after the period's total.
    void WriteScores(const std::string& board, std::int64_t offset, std::int64_t limit,
                     std::optional<TimePoint> periodAt, LeaderboardSink& sink);
    /// The player's entry with up to rangeLimit entries ranked above it and up to
    /// rangeLimit below, in rank order.
    void WritePlayerRange(std::int64_t player, const std::string& board, std::int64_t rangeLimit,
                          std::optional<TimePoint> periodAt, LeaderboardSink& sink);
    LeaderboardPeriod Period(const std::string& board, std::optional<TimePoint> periodAt = std::nullopt) const;

    // The same reads from any thread, without the backend's lock: they never
    // touch the database, so nothing comes back (false: nothing written) when
    // the period is not loaded; the caller then takes the lock and asks the
    // calls above. Failures (no such board, no entry, a bad limit) are thrown
    // as above, before anything is written.
    std::optional<LeaderboardEntry> TryGetPlayerScore(std::int64_t player, const std::string& board,
                                                      std::optional<TimePoint> periodAt) const;
    bool TryWriteScores(const std::string& board, std::int64_t offset, std::int64_t limit,
                        std::optional<TimePoint> periodAt, LeaderboardSink& sink) const;
    bool TryWritePlayerRange(std::int64_t player, const std::string& board, std::int64_t rangeLimit,
                             std::optional<TimePoint> periodAt, LeaderboardSink& sink) const;

    /// Keeps names in loaded periods current after a display-name change.
    void OnDisplayNameChanged(std::int64_t player, std::string_view publicId, const std::optional<std::string>& name);

    // A period's load in three steps, so that the slow middle one can run
    // outside the caller's lock, on a connection of its own: which period a
    // call would load (none when it is loaded or the board is unknown), the
    // read (which builds the period's ranks and joins its players' names, a
    // block at a time, and changes nothing else), and the install.
    using StateKey = std::pair<std::string, std::int64_t>;
    struct PeriodState;
    struct LoadedPeriod {
        std::shared_ptr<PeriodState> state;
    };
    std::optional<StateKey> PeriodToLoad(const std::string& board, std::optional<TimePoint> periodAt) const;
    LoadedPeriod ReadPeriod(Records& records, const StateKey& key);
    void Install(const StateKey& key, LoadedPeriod loaded) { InstallState(key, std::move(loaded)); }

    /// One period's ranks: every entry a node of the index, found by its player.
    struct PeriodState {
        mutable std::shared_mutex lock;
        RankIndex index;
        FlatIntMap<std::int64_t, RankIndex::NodeId> nodeOfPlayer;
        /// The last post's sequence number in this period; the next post gets one more.
        std::int64_t lastSeq = 0;
        /// When the period was last read or written (a count of uses, for eviction).
        mutable std::atomic<std::uint64_t> lastUsed{0};
    };

private:
    using StatePtr = std::shared_ptr<PeriodState>;
    /// A post of the batch under way.
    struct StagedPost {
        StatePtr state;
        std::int64_t player = 0;
        PlayerDirectory::CardId card = 0;
        /// The player's standing in the committed ranks, when there is one.
        std::optional<RankKey> committed;
        RankKey key;
        std::int64_t postedAtMillis = 0;
    };
    /// A standing as the batch sees it: committed, or staged since.
    struct Standing {
        RankKey key;
        std::int64_t postedAtMillis = 0;
    };

    /// The period's state, loaded now when it is not. forWrite: the caller
    /// changes it, so it is always one of its own.
    StatePtr State(const std::string& board, std::int64_t period, bool forWrite = false);
    StatePtr InstallState(const StateKey& key, LoadedPeriod loaded, bool forWrite = false);
    /// The loaded state of a period (its use counted), or null.
    StatePtr LoadedState(const std::string& board, std::int64_t period) const;
    /// The player's card, read from the database when the directory has none.
    PlayerDirectory::CardId CardOf(std::int64_t player);
    bool IsCurrent(const StateKey& key) const;
    /// Drops the least recently used past period.
    void EvictOne();

    // Reads of one period, under its shared lock.
    std::optional<LeaderboardEntry> EntryOf(const PeriodState& state, std::int64_t player) const;
    void Entries(const PeriodState& state, std::int64_t first, std::int64_t count, LeaderboardSink& sink) const;
    void Range(const PeriodState& state, std::int64_t player, std::int64_t rangeLimit, LeaderboardSink& sink) const;

    // The batch under way, seen by its leader.
    std::optional<Standing> StagedStanding(const StatePtr& state, std::int64_t player) const;
    std::int64_t StagedLastSeq(const StatePtr& state) const;
    std::size_t StagedRank(const StatePtr& state, const RankKey& key) const;

    Storage& storage_;
    BoardRules rules_;
    PlayerDirectory directory_;
    /// Changed under the backend's lock and this one alone; read under either.
    mutable std::shared_mutex statesMutex_;
    std::map<StateKey, StatePtr> states_;
    mutable std::atomic<std::uint64_t> useClock_{0};
    std::vector<StagedPost> staged_;
    /// What a past period without entries reads as; never written.
    StatePtr emptyPeriod_;
};

} // namespace server
