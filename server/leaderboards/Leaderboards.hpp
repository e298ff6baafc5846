#pragma once
// Boards of scores, one entry per player and period, each keeping the
// player's highest score. Rows live in SQLite; the ranks come from an in-memory
// order (RankIndex) of each period that is in use, built from the period's
// rows the first time it is read; the least recently used past period is
// dropped when too many are loaded. This process must be the only
// writer of the database file.

#include "server/records/Storage.hpp"
#include "server/leaderboards/LeaderboardConfig.hpp"
#include "server/leaderboards/LeaderboardTypes.hpp"
#include "server/leaderboards/PlayerCard.hpp"
#include "server/leaderboards/RankIndex.hpp"
#include "server/time/ServerClock.hpp"

#include <atomic>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

class Leaderboards {
public:
    static constexpr std::int64_t MaxLimit = 1000;
    static constexpr std::int64_t MaxRangeLimit = 1000;

    Leaderboards(Storage& storage, const ServerClock& clock, LeaderboardConfig config);

    const LeaderboardConfig& Config() const { return config_; }

    /// Posts to the current period. A score at or below the standing one changes
    /// nothing; the player's entry is returned either way.
    LeaderboardEntry AddScore(std::int64_t player, const std::string& board, double score);
    /// periodAt picks the period that holds that time (the current one when absent).
    /// NotFound with "Leaderboard entry could not be found" when there is no entry.
    LeaderboardEntry GetPlayerScore(std::int64_t player, const std::string& board,
                                    std::optional<TimePoint> periodAt = std::nullopt);
    LeaderboardPage GetScores(const std::string& board, std::int64_t offset, std::int64_t limit,
                              std::optional<TimePoint> periodAt = std::nullopt);
    /// The player's entry with up to rangeLimit entries ranked above it and up to
    /// rangeLimit below, in rank order.
    std::vector<LeaderboardEntry> GetPlayerRange(std::int64_t player, const std::string& board,
                                                 std::int64_t rangeLimit,
                                                 std::optional<TimePoint> periodAt = std::nullopt);
    LeaderboardPeriod Period(const std::string& board, std::optional<TimePoint> periodAt = std::nullopt) const;

    // The same reads for callers that share the backend's lock with other
    // readers: they change nothing (but use counts) and never touch the
    // database, so nothing comes back when the period is not loaded or a
    // player's card is not known; the caller then takes the lock alone and
    // asks the calls above. Failures (no such board, no entry, a bad limit)
    // are thrown as above.
    std::optional<LeaderboardEntry> TryGetPlayerScore(std::int64_t player, const std::string& board,
                                                      std::optional<TimePoint> periodAt) const;
    std::optional<LeaderboardPage> TryGetScores(const std::string& board, std::int64_t offset, std::int64_t limit,
                                                std::optional<TimePoint> periodAt) const;
    std::optional<std::vector<LeaderboardEntry>> TryGetPlayerRange(std::int64_t player, const std::string& board,
                                                                   std::int64_t rangeLimit,
                                                                   std::optional<TimePoint> periodAt) const;

    /// Keeps names in loaded periods current after a display-name change.
    void OnDisplayNameChanged(std::int64_t player, const std::optional<std::string>& name);

    // A period's load in three steps, so that the slow middle one can run
    // outside the caller's lock, on a connection of its own: which period a
    // call would load (none when it is loaded or the board is unknown), the
    // read (touches nothing of this object), and the install.
    using StateKey = std::pair<std::string, std::int64_t>;
    struct LoadedRow {
        RankKey key;
        std::int64_t player = 0;
        TimePoint postedAt{};
        PlayerCard card;
    };
    /// A player's standing score in a period, and one period's state.
    struct Standing {
        RankKey key;
        TimePoint postedAt{};
    };
    struct PeriodState {
        RankIndex index;
        std::unordered_map<std::int64_t, Standing> byPlayer;
        /// The last post's sequence number in this period; the next post gets one more.
        std::int64_t lastSeq = 0;
        /// When the period was last read or written (a count of uses, for
        /// eviction); readers that share the backend's lock move it too.
        mutable std::atomic<std::uint64_t> lastUsed{0};
    };
    struct LoadedPeriod {
        std::vector<LoadedRow> rows; // as read
        /// The period's ranks and standings, built with the read (outside the
        /// caller's lock: at a million entries they take a good part of a second).
        std::unique_ptr<PeriodState> state;
    };
    std::optional<StateKey> PeriodToLoad(const std::string& board, std::optional<TimePoint> periodAt) const;
    static LoadedPeriod ReadPeriod(Records& records, const StateKey& key);
    /// Counts display-name changes: pass the count from before the read to Install.
    std::uint64_t Renames() const { return renames_; }
    void Install(const StateKey& key, LoadedPeriod loaded, std::uint64_t renamesBefore) {
        InstallState(key, std::move(loaded), renamesBefore);
    }

private:

    const LeaderboardDefinition& Board(const std::string& board) const;
    static void CheckPage(std::int64_t offset, std::int64_t limit);
    static void CheckRange(std::int64_t rangeLimit);
    std::int64_t PeriodId(const LeaderboardDefinition& def, std::optional<TimePoint> at) const;
    /// Validation unless the period that holds `at` lies within the years 1 to 9999.
    static void CheckPeriodTime(const LeaderboardDefinition& def, TimePoint at);
    /// forWrite: the caller changes the state, so it is always one of its own.
    PeriodState& State(const std::string& board, std::int64_t period, bool forWrite = false);
    PeriodState& InstallState(const StateKey& key, LoadedPeriod loaded, std::uint64_t renamesBefore,
                              bool forWrite = false);
    const PlayerCard& Card(std::int64_t player);
    /// The loaded state of a period (its use counted), or null.
    const PeriodState* LoadedState(const std::string& board, std::int64_t period) const;
    /// The entries of ranks [first, first + count); nothing when a card is not known.
    std::optional<std::vector<LeaderboardEntry>> EntriesAt(const PeriodState& state, std::int64_t first,
                                                           std::int64_t count) const;
    LeaderboardEntry MakeEntry(std::int64_t player, const Standing& standing, std::int64_t rank);
    bool IsCurrent(const StateKey& key) const;
    /// Drops the least recently used past period.
    void EvictOne();

    Storage& storage_;
    const ServerClock& clock_;
    LeaderboardConfig config_;
    std::map<StateKey, std::unique_ptr<PeriodState>> states_;
    std::unordered_map<std::int64_t, PlayerCard> cards_;
    mutable std::atomic<std::uint64_t> useClock_{0};
    std::uint64_t renames_ = 0;
    /// What a past period without entries reads as; never written.
    PeriodState emptyPeriod_;
};

} // namespace server
